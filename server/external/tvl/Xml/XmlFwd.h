#pragma once

// The XML wrappers by name only, for headers that pass them by reference or
// declare functions taking them, so that TinyXML stays out of every file that
// includes such a header. Include "tvl/Xml/Xml.h" where they are used.

namespace tvl {
namespace base {
namespace xml {

class CXmlAttribute;
class CXmlElem;
class CXmlParser;
class CXmlWriter;

}  // namespace xml
}  // namespace base
}  // namespace tvl
