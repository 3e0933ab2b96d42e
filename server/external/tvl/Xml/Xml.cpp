#include "tvl/Xml/Xml.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace tvl {
namespace base {
namespace xml {

namespace {

// Text of a TinyXML node or attribute; the UTF-8 check of CStringUtf8 applies.
CStringUtf8 toText(const std::string& value) { return CStringUtf8(value.c_str()); }

TiXmlAttribute* findAttribute(TiXmlElement* element, const CStringUtf8& name) noexcept {
    for (TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
        if (std::strcmp(a->Name(), name.c_str()) == 0) return a;
    }
    return nullptr;
}

TiXmlElement* findChildElement(TiXmlElement* parent, const CStringUtf8& name, const CStringUtf8* attrName,
                               const CStringUtf8* attrValue) {
    for (TiXmlElement* e = parent->FirstChildElement(name.c_str()); e != nullptr;
         e = e->NextSiblingElement(name.c_str())) {
        if (attrName == nullptr) return e;
        const TiXmlAttribute* a = findAttribute(e, *attrName);
        if (a != nullptr && std::strcmp(a->Value(), attrValue->c_str()) == 0) return e;
    }
    return nullptr;
}

// One step of an element path: a name and an optional predicate.
struct PathStep {
    CStringUtf8 name;
    CStringUtf8 attrName;
    CStringUtf8 attrValue;
    bool hasPredicate = false;
};

[[noreturn]] void throwPathError(const char* what, const CStringUtf8& path) {
    CStringUtf8 message("CXmlParser::path: ");
    message += what;
    message += " in '";
    message += path;
    message += "'";
    throw EXmlPathError(message);
}

// Parses the step that begins at `pos` (just after its "/", or at the start
// for a single step); leaves `pos` on the "/" or the end that follows it.
PathStep parseStep(const CStringUtf8& path, std::size_t& pos) {
    const char* s = path.c_str();
    const std::size_t n = path.size();
    PathStep step;

    std::size_t start = pos;
    while (pos < n && s[pos] != '[' && s[pos] != '/') ++pos;
    if (pos == start) throwPathError("node name should be not empty", path);
    step.name = CStringUtf8(s + start, s + pos);
    if (pos == n || s[pos] == '/') return step;

    // Predicate: "[" attr "=" value "]".
    ++pos;
    start = pos;
    while (pos < n && s[pos] != '=') ++pos;
    if (pos == n) throwPathError("= expected", path);
    if (pos == start) throwPathError("attr name should be not empty", path);
    step.attrName = CStringUtf8(s + start, s + pos);
    ++pos;

    std::string value;
    bool quoted = false;
    for (;;) {
        if (pos == n) {
            if (quoted) throwPathError("invalid escaping char \"", path);
            throwPathError("] expected", path);
        }
        const char c = s[pos++];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ']' && !quoted) {
            break;
        } else {
            value.push_back(c);
        }
    }
    step.attrValue = CStringUtf8(value.c_str());
    step.hasPredicate = true;
    return step;
}

std::vector<PathStep> parsePath(const CStringUtf8& path) {
    std::vector<PathStep> steps;
    const char* s = path.c_str();
    const std::size_t n = path.size();
    std::size_t pos = 0;
    while (pos < n) {
        if (s[pos] != '/') throwPathError("// expected", path);
        ++pos;
        if (pos == n) break;  // a final "/" names the element reached so far
        steps.push_back(parseStep(path, pos));
    }
    return steps;
}

CStringUtf8 notFoundMessage(const CStringUtf8& what, const CXmlElem& in) {
    CStringUtf8 message("CXmlElem: Child node ");
    message += what;
    message += " not found in ";
    message += in.getPath();
    return message;
}

// --- nesting depth -------------------------------------------------------------

// TinyXML parses nested elements recursively, so a text that nests elements
// deeply (a few bytes per level) exhausts the stack. Before TinyXML sees a
// text, the depth is measured by walking it the way TinyXML's parser walks it:
// comments, CDATA sections, declarations, unknown "<!"/"<?" nodes and quoted
// attribute values are skipped exactly where TinyXML skips them, so markup
// hidden inside them neither adds nor removes a level. Where TinyXML would stop
// with an error the walk stops too: nothing deeper is parsed.
class CDepthScan {
public:
    explicit CDepthScan(const char* text) : m_p(text) {}

    // The deepest element nesting, or more than `limit` once that is exceeded.
    std::size_t run(std::size_t limit) {
        std::size_t depth = 0;
        std::size_t deepest = 0;
        while (*m_p != '\0') {
            if (*m_p != '<') {
                ++m_p;  // text up to the next '<'
                continue;
            }
            if (startsWith("</")) {
                // Closes the innermost element (or ends TinyXML's parse).
                if (depth > 0) --depth;
                skipPast(">");
            } else if (startsWithNoCase("<?xml")) {
                skipDeclaration();
            } else if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                skipPast("]]>");
            } else if (startsWith("<!") || !isNameStart(m_p[1])) {
                skipPast(">");  // an unknown node ends at its first '>'
            } else {
                const int tag = skipStartTag();
                if (tag < 0) break;  // TinyXML fails here
                if (tag == 1) {
                    ++depth;
                    if (depth > deepest) deepest = depth;
                    if (deepest > limit) break;
                }
            }
        }
        return deepest;
    }

private:
    static bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    // TinyXML counts every byte from 127 on as a letter in UTF-8 text.
    static bool isAlpha(char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 127 || std::isalpha(u) != 0;
    }
    static bool isNameStart(char c) { return isAlpha(c) || c == '_'; }
    static bool isNameChar(char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return isAlpha(c) || std::isdigit(u) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
    }
    bool startsWith(const char* prefix) const { return std::strncmp(m_p, prefix, std::strlen(prefix)) == 0; }
    bool startsWithNoCase(const char* prefix) const {
        for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
            if (m_p[i] == '\0' ||
                std::tolower(static_cast<unsigned char>(m_p[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        }
        return true;
    }
    void skipSpace() {
        while (isSpace(*m_p)) ++m_p;
    }
    void skipPast(const char* end) {
        const char* found = std::strstr(m_p, end);
        m_p = found != nullptr ? found + std::strlen(end) : m_p + std::strlen(m_p);
    }
    // One attribute: a name (TinyXML also takes an empty one), '=', a quoted or
    // an unquoted value. False where TinyXML reports an error.
    bool skipAttribute() {
        if (isNameStart(*m_p)) {
            while (isNameChar(*m_p)) ++m_p;
        }
        skipSpace();
        if (*m_p != '=') return false;
        ++m_p;
        skipSpace();
        if (*m_p == '"' || *m_p == '\'') {
            const char quote[] = {*m_p, '\0'};
            ++m_p;
            skipPast(quote);
            return *m_p != '\0';
        }
        while (*m_p != '\0' && !isSpace(*m_p) && *m_p != '/' && *m_p != '>') {
            if (*m_p == '"' || *m_p == '\'') return false;
            ++m_p;
        }
        return *m_p != '\0';
    }
    // "<?xml": TinyXML reads version, encoding and standalone as attributes
    // (so a quoted '>' does not end them) and steps over anything else up to a
    // blank or '>'.
    void skipDeclaration() {
        m_p += 5;
        while (*m_p != '\0') {
            if (*m_p == '>') {
                ++m_p;
                return;
            }
            skipSpace();
            if (startsWithNoCase("version") || startsWithNoCase("encoding") || startsWithNoCase("standalone")) {
                if (!skipAttribute()) {
                    m_p += std::strlen(m_p);  // TinyXML's parse ends here
                    return;
                }
            } else {
                while (*m_p != '\0' && *m_p != '>' && !isSpace(*m_p)) ++m_p;
            }
        }
    }
    // A start tag: -1 where TinyXML fails, 0 for an empty element ("/>"),
    // 1 when content follows.
    int skipStartTag() {
        ++m_p;
        while (isNameChar(*m_p)) ++m_p;
        for (;;) {
            skipSpace();
            if (*m_p == '\0') return -1;
            if (*m_p == '/') {
                if (m_p[1] != '>') return -1;
                m_p += 2;
                return 0;
            }
            if (*m_p == '>') {
                ++m_p;
                return 1;
            }
            if (!skipAttribute()) return -1;
        }
    }

    const char* m_p;
};

void checkNestingDepth(const char* text) {
    if (CDepthScan(text).run(kMaxXmlNestingDepth) > kMaxXmlNestingDepth) {
        throw EXmlException("CXmlParser: elements are nested deeper than " +
                            CStringUtf8::fromUInt64(kMaxXmlNestingDepth) + " levels");
    }
}

}  // namespace

// --- CXmlAttribute ----------------------------------------------------------

CStringUtf8 CXmlAttribute::name() const {
    if (isNull()) throw EXmlNullNode();
    return CStringUtf8(m_attribute->Name());
}

CStringUtf8 CXmlAttribute::text() const {
    if (isNull()) throw EXmlNullNode();
    return toText(m_attribute->ValueStr());
}

bool CXmlAttribute::toBool() const {
    if (isNull()) throw EXmlNullNode();
    return m_attribute->ValueStr() == "true";
}

std::int32_t CXmlAttribute::asInt32() const { return text().toInt32(10); }
std::uint32_t CXmlAttribute::asUInt32() const { return text().toUInt32(10); }
std::int64_t CXmlAttribute::asInt64() const { return text().toInt64(10); }
double CXmlAttribute::asFloat() const { return text().toFloat(); }

// --- CXmlElem -----------------------------------------------------------------

void CXmlElem::checkNotNull() const {
    if (isNull()) throw EXmlNullNode();
}

CStringUtf8 CXmlElem::name() const {
    checkNotNull();
    return toText(m_element->ValueStr());
}

bool CXmlElem::hasChild(const CStringUtf8& name) const { return !findChild(name).isNull(); }

CXmlElem CXmlElem::findChild(const CStringUtf8& name) const {
    checkNotNull();
    std::size_t pos = 0;
    const PathStep step = parseStep(name, pos);
    if (pos != name.size()) throwPathError("only one step allowed", name);
    return CXmlElem(findChildElement(m_element, step.name, step.hasPredicate ? &step.attrName : nullptr,
                                     step.hasPredicate ? &step.attrValue : nullptr));
}

bool CXmlElem::hasChild(const CStringUtf8& name, const CStringUtf8& attrName, const CStringUtf8& attrValue) const {
    return !findChild(name, attrName, attrValue).isNull();
}

CXmlElem CXmlElem::findChild(const CStringUtf8& name, const CStringUtf8& attrName,
                             const CStringUtf8& attrValue) const {
    checkNotNull();
    return CXmlElem(findChildElement(m_element, name, &attrName, &attrValue));
}

CXmlElem CXmlElem::child(const CStringUtf8& name) const {
    CXmlElem found = findChild(name);
    if (found.isNull()) throw EElementNotFound(notFoundMessage(name, *this));
    return found;
}

CXmlElem CXmlElem::child(const CStringUtf8& name, const CStringUtf8& attrName, const CStringUtf8& attrValue) const {
    CXmlElem found = findChild(name, attrName, attrValue);
    if (found.isNull()) {
        CStringUtf8 what(name);
        what += "[";
        what += attrName;
        what += "='";
        what += attrValue;
        what += "']";
        throw EElementNotFound(notFoundMessage(what, *this));
    }
    return found;
}

void CXmlElem::children(const CStringUtf8& name, std::vector<CXmlElem>& out) const {
    checkNotNull();
    out.clear();
    for (TiXmlElement* e = m_element->FirstChildElement(name.c_str()); e != nullptr;
         e = e->NextSiblingElement(name.c_str())) {
        out.emplace_back(e);
    }
}

CXmlAttribute CXmlElem::attribute(const CStringUtf8& name) const {
    checkNotNull();
    TiXmlAttribute* a = findAttribute(m_element, name);
    if (a == nullptr) {
        CStringUtf8 message("CXmlElem: Attribute ");
        message += name;
        message += " not found in ";
        message += getPath();
        throw EAttributeNotFound(message);
    }
    return CXmlAttribute(a);
}

bool CXmlElem::hasAttribute(const CStringUtf8& name) const noexcept {
    return m_element != nullptr && findAttribute(m_element, name) != nullptr;
}

CStringUtf8 CXmlElem::text() const {
    checkNotNull();
    const TiXmlNode* first = m_element->FirstChild();
    if (first == nullptr || first->ToText() == nullptr) return CStringUtf8();
    return toText(first->ValueStr());
}

bool CXmlElem::toBool() const {
    checkNotNull();
    const TiXmlNode* first = m_element->FirstChild();
    return first != nullptr && first->ToText() != nullptr && first->ValueStr() == "true";
}

CStringUtf8 CXmlElem::getPath() const {
    if (isNull()) return CStringUtf8();
    std::vector<CStringUtf8> segments;
    for (const TiXmlNode* node = m_element; node != nullptr; node = node->Parent()) {
        CStringUtf8 segment = toText(node->ValueStr());
        if (const TiXmlNode* parent = node->Parent()) {
            std::size_t count = 0;
            std::size_t position = 0;
            for (const TiXmlNode* sibling = parent->FirstChild(); sibling != nullptr;
                 sibling = sibling->NextSibling()) {
                if (sibling->Type() == node->Type() && sibling->ValueStr() == node->ValueStr()) {
                    ++count;
                    if (sibling == node) position = count;
                }
            }
            if (count > 1) {
                segment += "[";
                segment += CStringUtf8::fromUInt64(position);
                segment += "/";
                segment += CStringUtf8::fromUInt64(count);
                segment += "]";
            }
        }
        segments.push_back(segment);
    }
    CStringUtf8 path;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (it != segments.rbegin()) path += "/";
        path += *it;
    }
    return path;
}

CXmlElem CXmlElem::childByPath(const CStringUtf8& path) const {
    CXmlElem found = CXmlParser::path(*this, path);
    if (found.isNull()) throw EElementNotFound(notFoundMessage(path, *this));
    return found;
}

CXmlElem CXmlElem::firstChildElement() const {
    checkNotNull();
    return CXmlElem(m_element->FirstChildElement());
}

CXmlElem CXmlElem::nextSiblingElement() const {
    checkNotNull();
    return CXmlElem(m_element->NextSiblingElement());
}

// --- CXmlParser ---------------------------------------------------------------

void CXmlParser::checkDocument(const TiXmlDocument& document) {
    if (document.Error()) {
        // TinyXML keeps a 0-based location and reports it counted from 1.
        CStringUtf8 message(document.ErrorDesc());
        message += " at row ";
        message += CStringUtf8::fromInt32(document.ErrorRow());
        message += " col ";
        message += CStringUtf8::fromInt32(document.ErrorCol());
        throw EXmlException(message);
    }
    if (document.RootElement() == nullptr) throw EXmlNullNode();
}

CXmlElem CXmlParser::parseText(TiXmlDocument& document, const CStringUtf8& text) {
    // TinyXML's Parse appends to what the document already holds, so a
    // reused document would keep answering with its first root.
    checkNestingDepth(text.c_str());
    document.Clear();
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    checkDocument(document);
    return CXmlElem(document.RootElement());
}

CXmlElem CXmlParser::loadFile(TiXmlDocument& document, const CStringUtf8& fileName) {
    {
        // A file that cannot be read is reported by TinyXML's own load below.
        std::ifstream file(fileName.c_str(), std::ios::binary);
        if (file) checkNestingDepth(std::string(std::istreambuf_iterator<char>(file), {}).c_str());
    }
    document.LoadFile(fileName.c_str(), TIXML_ENCODING_UTF8);
    checkDocument(document);
    return CXmlElem(document.RootElement());
}

CXmlElem CXmlParser::path(const CXmlElem& start, const CStringUtf8& path) {
    const std::vector<PathStep> steps = parsePath(path);
    CXmlElem current = start;
    for (const PathStep& step : steps) {
        if (current.isNull()) throw EXmlNullNode();
        current = CXmlElem(findChildElement(current.get(), step.name, step.hasPredicate ? &step.attrName : nullptr,
                                            step.hasPredicate ? &step.attrValue : nullptr));
        if (current.isNull()) return CXmlElem();
    }
    return current;
}

bool CXmlParser::hasPath(const CXmlElem& start, const CStringUtf8& path) {
    return !CXmlParser::path(start, path).isNull();
}

// --- CXmlWriter ---------------------------------------------------------------

CXmlWriter::CXmlWriter() : m_output(std::size_t{1024}) {}

void CXmlWriter::setFormat(bool indent, char indentChar, std::uint64_t indentCount) {
    m_indent = indent;
    m_indentChar = indentChar;
    m_indentCount = indentCount;
}

void CXmlWriter::reset() {
    m_openTags.clear();
    m_output.clear();
    m_tagClosed = true;
    m_headerWritten = false;
    m_rootStarted = false;
    m_textWritten = false;
}

void CXmlWriter::newLine() {
    if (m_indent) m_output += "\n";
}

void CXmlWriter::writeIndent(std::uint64_t levels) {
    if (!m_indent) return;
    const std::uint64_t units = levels * m_indentCount;
    if (m_indentChar == '\0') {
        for (std::uint64_t i = 0; i < units; ++i) m_output += "\\0";
        return;
    }
    const char unit[2] = {m_indentChar, '\0'};
    for (std::uint64_t i = 0; i < units; ++i) m_output.append(unit, unit + 1);
}

void CXmlWriter::completeStartTag() {
    if (!m_tagClosed) m_output += ">";
}

void CXmlWriter::prepareNewNode() {
    const bool startTagOpen = !m_tagClosed;
    completeStartTag();
    if (startTagOpen || m_textWritten) newLine();
    writeIndent(m_openTags.size());
}

void CXmlWriter::writeHeader() {
    if (m_rootStarted) throw EXmlException("CXmlWriter: header shold be written first");
    if (m_headerWritten) throw EXmlException("CXmlWriter: header already written");
    m_output += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    newLine();
    m_headerWritten = true;
}

void CXmlWriter::writeStartElement(const CStringUtf8& name) {
    if (m_openTags.empty() && m_rootStarted) throw EXmlException("CXmlWriter: only one root tag allowed");
    prepareNewNode();
    m_output += "<";
    m_output += name;
    m_openTags.push_back(name);
    m_tagClosed = false;
    m_textWritten = false;
    m_rootStarted = true;
}

void CXmlWriter::writeAttribute(const CStringUtf8& name, const CStringUtf8& value) {
    if (m_tagClosed) throw EXmlException("CXmlWriter: current tag closed to write attributes");
    m_output += " ";
    m_output += name;
    m_output += "=\"";
    m_output.appendXmlEscaped(value);
    m_output += "\"";
}

void CXmlWriter::writeEndElement() {
    if (m_openTags.empty()) throw EXmlException("CXmlWriter: writeEndElement not match with wtiteStartElement");
    if (m_tagClosed) {
        if (!m_textWritten) writeIndent(m_openTags.size() - 1);
        m_output += "</";
        m_output += m_openTags.back();
    } else {
        m_output += "/";
    }
    m_output += ">";
    m_openTags.pop_back();
    if (!m_openTags.empty()) newLine();
    m_tagClosed = true;
    m_textWritten = false;
}

void CXmlWriter::writeText(const CStringUtf8& text) {
    completeStartTag();
    m_output.appendXmlEscaped(text);
    m_tagClosed = true;
    m_textWritten = true;
}

void CXmlWriter::writeRaw(const CStringUtf8& text) {
    completeStartTag();
    m_output += text;
    m_tagClosed = true;
    m_textWritten = true;
}

void CXmlWriter::writeCData(const CStringUtf8& text) {
    if (std::strstr(text.c_str(), "]]>") != nullptr) {
        throw EXmlException("CXmlWriter: ']]>' is not allowed within CData");
    }
    completeStartTag();
    m_output += "<![CDATA[";
    m_output += text;
    m_output += "]]>";
    m_tagClosed = true;
    m_textWritten = true;
}

void CXmlWriter::writeComment(const CStringUtf8& text) {
    prepareNewNode();
    m_output += "<!-- ";
    m_output += text;
    m_output += " -->";
    newLine();
    m_tagClosed = true;
    m_textWritten = false;
}

void CXmlWriter::writeNewLine() {
    prepareNewNode();
    m_output += "\n";
    m_tagClosed = true;
    m_textWritten = false;
}

bool isPrintableText(const CStringUtf8& text) {
    for (const char* p = text.begin(); p < text.end(); p = CStringUtf8::nextChar(p)) {
        if (CStringUtf8::decodeChar(p) < 32) return false;
    }
    return true;
}

}  // namespace xml
}  // namespace base
}  // namespace tvl
