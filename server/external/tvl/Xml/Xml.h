#pragma once

// Thin access layer over TinyXML: element and attribute handles that raise
// exceptions instead of handing out nulls, an element-path language with one
// attribute predicate per step, a document check that turns parse errors into
// exceptions, and a small streaming writer of indented UTF-8 XML.

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace xml {

// A handle on one attribute of a parsed document; null when empty.
class CXmlAttribute {
public:
    CXmlAttribute() noexcept = default;
    explicit CXmlAttribute(TiXmlAttribute* attribute) noexcept : m_attribute(attribute) {}

    bool isNull() const noexcept { return m_attribute == nullptr; }
    TiXmlAttribute* get() const noexcept { return m_attribute; }

    CStringUtf8 name() const;
    // The value as UTF-8 text.
    CStringUtf8 text() const;
    // True exactly for the text "true".
    bool toBool() const;
    std::int32_t asInt32() const;
    std::uint32_t asUInt32() const;
    std::int64_t asInt64() const;
    double asFloat() const;

private:
    TiXmlAttribute* m_attribute = nullptr;
};

// A handle on one element of a parsed document; the document owns the node.
class CXmlElem {
public:
    CXmlElem() noexcept = default;
    CXmlElem(TiXmlElement* element) noexcept : m_element(element) {}

    bool isNull() const noexcept { return m_element == nullptr; }
    TiXmlElement* get() const noexcept { return m_element; }
    TiXmlElement* operator->() const noexcept { return m_element; }

    // The element's tag name.
    CStringUtf8 name() const;

    // `name` is one path step: "table" or "table[seats=6]".
    bool hasChild(const CStringUtf8& name) const;
    CXmlElem findChild(const CStringUtf8& name) const;
    // The predicate given as three texts; nothing is parsed.
    bool hasChild(const CStringUtf8& name, const CStringUtf8& attrName, const CStringUtf8& attrValue) const;
    CXmlElem findChild(const CStringUtf8& name, const CStringUtf8& attrName, const CStringUtf8& attrValue) const;
    // As findChild, raising EElementNotFound when nothing matches.
    CXmlElem child(const CStringUtf8& name) const;
    CXmlElem child(const CStringUtf8& name, const CStringUtf8& attrName, const CStringUtf8& attrValue) const;
    // Every child element named `name`, in document order (`out` is cleared first).
    void children(const CStringUtf8& name, std::vector<CXmlElem>& out) const;

    // Raises EAttributeNotFound when missing.
    CXmlAttribute attribute(const CStringUtf8& name) const;
    // Never raises; false for a null handle.
    bool hasAttribute(const CStringUtf8& name) const noexcept;

    // The first child node's text when it is character data, else empty.
    CStringUtf8 text() const;
    // True exactly when text() is "true" (case-sensitive); the element form
    // of CXmlAttribute::toBool. Both raise EXmlNullNode for a null handle.
    bool toBool() const;
    static bool toBool(const CXmlAttribute& attribute) { return attribute.toBool(); }
    // The element's path for messages, e.g. "/config/logging/appender[2/2]".
    CStringUtf8 getPath() const;
    // CXmlParser::path from this element, raising EElementNotFound when nothing matches.
    CXmlElem childByPath(const CStringUtf8& path) const;

    // Iteration over child elements in document order.
    CXmlElem firstChildElement() const;
    CXmlElem nextSiblingElement() const;

    friend bool operator==(const CXmlElem& a, const CXmlElem& b) noexcept { return a.m_element == b.m_element; }
    friend bool operator!=(const CXmlElem& a, const CXmlElem& b) noexcept { return a.m_element != b.m_element; }

private:
    void checkNotNull() const;

    TiXmlElement* m_element = nullptr;
};

// Deepest element nesting that parseText and loadFile hand to TinyXML, whose
// recursive parser would run out of stack on deeper texts; deeper ones raise
// EXmlException("CXmlParser: elements are nested deeper than 256 levels").
constexpr std::size_t kMaxXmlNestingDepth = 256;

// Static document and path operations.
class CXmlParser {
public:
    // Raises EXmlException for a recorded parse error ("<description> at row R
    // col C", counted from 1) and EXmlNullNode for a document without a root.
    static void checkDocument(const TiXmlDocument& document);

    // Parses UTF-8 text into `document`, checks it and returns the root element.
    static CXmlElem parseText(TiXmlDocument& document, const CStringUtf8& text);
    // Loads a UTF-8 file into `document`, checks it and returns the root element.
    static CXmlElem loadFile(TiXmlDocument& document, const CStringUtf8& fileName);

    // The element that `path` names from `start`, or the null handle when a step
    // finds nothing. Steps are "/name" or "/name[attr=value]"; a value in double
    // quotes may hold "]" and "/". Malformed paths raise EXmlPathError.
    static CXmlElem path(const CXmlElem& start, const CStringUtf8& path);
    static bool hasPath(const CXmlElem& start, const CStringUtf8& path);
};

// Streaming writer of one XML document.
class CXmlWriter {
public:
    CXmlWriter();

    void setFormat(bool indent, char indentChar, std::uint64_t indentCount);
    void reset();

    void writeHeader();
    void writeStartElement(const CStringUtf8& name);
    void writeAttribute(const CStringUtf8& name, const CStringUtf8& value);
    void writeEndElement();
    void writeText(const CStringUtf8& text);
    void writeRaw(const CStringUtf8& text);
    void writeCData(const CStringUtf8& text);
    void writeComment(const CStringUtf8& text);
    void writeNewLine();
    void writeIndent(std::uint64_t levels);

    const CStringUtf8& output() const noexcept { return m_output; }

private:
    void prepareNewNode();
    void completeStartTag();
    void newLine();

    std::vector<CStringUtf8> m_openTags;
    bool m_tagClosed = true;
    bool m_headerWritten = false;
    bool m_rootStarted = false;
    bool m_textWritten = false;
    CStringUtf8 m_output;
    bool m_indent = true;
    char m_indentChar = ' ';
    std::uint64_t m_indentCount = 2;
};

// True when no character of the text is below 32 (an empty text is true).
bool isPrintableText(const CStringUtf8& text);

}  // namespace xml
}  // namespace base
}  // namespace tvl
