#include <gtest/gtest.h>
#include "support/ExceptionText.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;
using namespace tvl::base::xml;

namespace {

std::string str(const CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

// A small configuration used by the lookup tests.
const char* const kConfig =
    "<config>"
    "<logging level=\"info\">"
    "<appender name=\"main\" type=\"file\"/>"
    "<appender name=\"second\" type=\"console\"/>"
    "</logging>"
    "<table seats=\"6\"><name>six</name></table>"
    "<table seats=\"9\"><name>nine</name></table>"
    "<table seats=\"a]b/c\"><name>odd</name></table>"
    "<text>hello &amp; bye</text>"
    "<mixed><inner/>tail</mixed>"
    "<cdata><![CDATA[a<b]]></cdata>"
    "</config>";

class XmlDocTest : public ::testing::Test {
protected:
    void SetUp() override { root = CXmlParser::parseText(doc, kConfig); }
    TiXmlDocument doc;
    CXmlElem root;
};

}  // namespace

TEST(XmlCheckDocument, ParseErrorsCarryRowAndColumnFromOne) {
    struct Case {
        const char* text;
        int row;
    } cases[] = {
        {"<a><b></a>", 1},
        {"<a>\n<b>\n</c>", 3},
        {"<a x='1' x></a>", 1},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        doc.Parse(c.text, nullptr, TIXML_ENCODING_UTF8);
        ASSERT_TRUE(doc.Error()) << c.text;
        const std::string message = testsupport::whatOf<EXmlException>([&] { CXmlParser::checkDocument(doc); });
        const std::string expected = std::string(doc.ErrorDesc()) + " at row " + std::to_string(c.row) + " col ";
        EXPECT_EQ(message.substr(0, expected.size()), expected) << c.text;
        const int col = std::stoi(message.substr(expected.size()));
        EXPECT_GE(col, 1) << c.text;
    }
}

TEST(XmlCheckDocument, ColumnPointsAtTheFault) {
    // The bad end tag starts at the 8th character of the line.
    TiXmlDocument doc;
    doc.Parse("<a><b></a>", nullptr, TIXML_ENCODING_UTF8);
    const std::string message = testsupport::whatOf<EXmlException>([&] { CXmlParser::checkDocument(doc); });
    EXPECT_NE(message.find(" at row 1 col "), std::string::npos) << message;
    EXPECT_EQ(message.substr(message.size() - 1), "7") << message;
}

TEST(XmlCheckDocument, EmptyAndRootlessDocuments) {
    TiXmlDocument empty;
    EXPECT_THROW(CXmlParser::parseText(empty, ""), EXmlException);

    TiXmlDocument commentOnly;
    try {
        CXmlParser::parseText(commentOnly, "<!-- nothing -->");
        FAIL() << "no exception";
    } catch (const EXmlNullNode& e) {
        EXPECT_STREQ(e.what(), "Access to Null Xml Node");
    }

    TiXmlDocument good;
    const CXmlElem root = CXmlParser::parseText(good, "<?xml version=\"1.0\"?><r/>");
    EXPECT_EQ(str(root.name()), "r");
}

namespace {

// `unit` repeated `levels` times, then "</a>" as often: each unit opens one
// <a> (and may hide markup that TinyXML skips).
std::string nested(const std::string& unit, std::size_t levels) {
    std::string text;
    text.reserve(levels * (unit.size() + 4));
    for (std::size_t i = 0; i < levels; ++i) text += unit;
    for (std::size_t i = 0; i < levels; ++i) text += "</a>";
    return text;
}

}  // namespace

TEST(XmlCheckDocument, DeepNestingIsRefusedBeforeTinyXmlRecursesIntoIt) {
    const std::string tooDeep = "CXmlParser: elements are nested deeper than 256 levels";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    std::string siblings = "<r>";
    for (int i = 0; i < 10000; ++i) siblings += "<a b=\"1\"/><!-- <c> --><![CDATA[<d>]]>";
    siblings += "</r>";
    const Case cases[] = {
        {"at the limit", nested("<a>", kMaxXmlNestingDepth), true},
        {"one level more", nested("<a>", kMaxXmlNestingDepth + 1), false},
        // Without the bound TinyXML's recursive parser overflows the stack.
        {"far too deep", nested("<a>", 200000), false},
        // End tags that TinyXML skips do not count as closing a level.
        {"end tags in comments", nested("<a><!--</a>-->", 300), false},
        {"end tags in CDATA", nested("<a><![CDATA[</a>]]>", 300), false},
        {"end tags in attribute values", nested("<a x=\"</a>\" y='/>'>", 300), false},
        {"end tags in declarations", nested("<a><?xml version=\"</a>\"?>", 300), false},
        {"many empty siblings", siblings, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument doc;
        if (c.accepted) {
            EXPECT_NO_THROW(CXmlParser::parseText(doc, CStringUtf8(c.text.c_str())));
        } else {
            EXPECT_EQ(testsupport::whatOf<EXmlException>([&] { CXmlParser::parseText(doc, CStringUtf8(c.text.c_str())); }),
                      tooDeep);
        }
    }

    char name[] = "/tmp/xmldeepXXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string text = nested("<a>", 100000);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    TiXmlDocument fromFile;
    EXPECT_EQ(testsupport::whatOf<EXmlException>([&] { CXmlParser::loadFile(fromFile, name); }), tooDeep);
    unlink(name);
}

TEST(XmlCheckDocument, ReusedDocumentAnswersWithTheNewText) {
    TiXmlDocument doc;
    CXmlParser::parseText(doc, "<first/>");
    const CXmlElem root = CXmlParser::parseText(doc, "<second a=\"1\"/>");
    EXPECT_EQ(str(root.name()), "second");
}

TEST_F(XmlDocTest, PathsResolveFromTheChildrenOfTheStart) {
    const CXmlElem logging = root.child("logging");
    struct Case {
        const char* path;
        const char* expectedName;  // null: the null handle
        const char* expectedAttr;  // value of "name" or "seats", when given
    } cases[] = {
        {"", "config", nullptr},
        {"/", "config", nullptr},
        {"/logging", "logging", nullptr},
        {"/logging/", "logging", nullptr},
        {"/logging/appender", "appender", "main"},
        {"/logging/appender[name=second]", "appender", "second"},
        {"/logging/appender[type=\"console\"]", "appender", "second"},
        {"/table[seats=9]/name", "name", nullptr},
        {"/table[seats=\"a]b/c\"]", "table", "a]b/c"},
        {"/table[seats=a\"]b/\"c]", "table", "a]b/c"},
        {"/missing", nullptr, nullptr},
        {"/table[seats=7]", nullptr, nullptr},
        {"/table[rows=6]", nullptr, nullptr},
        {"/table[seats=9 ]", nullptr, nullptr},
        {"/Logging", nullptr, nullptr},
        {"/missing/deeper", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const CXmlElem found = CXmlParser::path(root, c.path);
        EXPECT_EQ(CXmlParser::hasPath(root, c.path), c.expectedName != nullptr) << c.path;
        if (c.expectedName == nullptr) {
            EXPECT_TRUE(found.isNull()) << c.path;
            continue;
        }
        ASSERT_FALSE(found.isNull()) << c.path;
        EXPECT_EQ(str(found.name()), c.expectedName) << c.path;
        if (c.expectedAttr != nullptr) {
            const char* attr = found.hasAttribute("name") ? "name" : "seats";
            EXPECT_EQ(str(found.attribute(attr).text()), c.expectedAttr) << c.path;
        }
    }
    EXPECT_EQ(CXmlParser::path(root, "/table[seats=9]/name").text(), CStringUtf8("nine"));
    EXPECT_EQ(CXmlParser::path(logging, "/appender[name=main]"), logging.child("appender"));
}

TEST_F(XmlDocTest, MalformedPathsRaiseTheirTexts) {
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"logging", "CXmlParser::path: // expected in 'logging'"},
        {"//logging", "CXmlParser::path: node name should be not empty in '//logging'"},
        {"/[a=1]", "CXmlParser::path: node name should be not empty in '/[a=1]'"},
        {"/table[seats", "CXmlParser::path: = expected in '/table[seats'"},
        {"/table[=9]", "CXmlParser::path: attr name should be not empty in '/table[=9]'"},
        {"/table[seats=9", "CXmlParser::path: ] expected in '/table[seats=9'"},
        {"/table[seats=\"9]", "CXmlParser::path: invalid escaping char \" in '/table[seats=\"9]'"},
        {"/table[seats=9]x", "CXmlParser::path: // expected in '/table[seats=9]x'"},
        {"/table[seats=9][a=1]", "CXmlParser::path: // expected in '/table[seats=9][a=1]'"},
        // Syntax is checked before anything is looked up.
        {"/missing/[", "CXmlParser::path: node name should be not empty in '/missing/['"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testsupport::whatOf<EXmlPathError>([&] { CXmlParser::path(root, c.path); }), c.message) << c.path;
    }
}

TEST_F(XmlDocTest, FindChildReadsOneStep) {
    EXPECT_EQ(str(root.findChild("table").child("name").text()), "six");
    EXPECT_EQ(str(root.findChild("table[seats=9]").child("name").text()), "nine");
    EXPECT_EQ(str(root.findChild("table", "seats", "9").child("name").text()), "nine");
    // The three-text form parses nothing.
    EXPECT_TRUE(root.findChild("table[seats=9]", "seats", "9").isNull());
    EXPECT_EQ(str(root.findChild("table", "seats", "a]b/c").child("name").text()), "odd");
    EXPECT_TRUE(root.findChild("table", "seats", "10").isNull());
    EXPECT_TRUE(root.hasChild("logging"));
    EXPECT_FALSE(root.hasChild("nothing"));
    EXPECT_TRUE(root.hasChild("table", "seats", "6"));
    EXPECT_FALSE(root.hasChild("table", "SEATS", "6"));
    EXPECT_EQ(testsupport::whatOf<EXmlPathError>([&] { root.findChild("table[=9]"); }),
              "CXmlParser::path: attr name should be not empty in 'table[=9]'");
    EXPECT_THROW(root.findChild("table/name"), EXmlPathError);
}

TEST_F(XmlDocTest, MissingChildrenAndAttributesNameThePlace) {
    const CXmlElem logging = root.child("logging");
    EXPECT_EQ(testsupport::whatOf<EElementNotFound>([&] { logging.child("appender", "name", "x"); }),
              "CXmlElem: Child node appender[name='x'] not found in /config/logging");
    EXPECT_EQ(testsupport::whatOf<EElementNotFound>([&] { logging.child("filter"); }),
              "CXmlElem: Child node filter not found in /config/logging");
    EXPECT_EQ(testsupport::whatOf<EElementNotFound>([&] { root.childByPath("/logging/filter"); }),
              "CXmlElem: Child node /logging/filter not found in /config");
    EXPECT_EQ(testsupport::whatOf<EAttributeNotFound>([&] { logging.child("appender").attribute("file"); }),
              "CXmlElem: Attribute file not found in /config/logging/appender[1/2]");
    EXPECT_EQ(str(root.childByPath("/logging").attribute("level").text()), "info");
}

TEST_F(XmlDocTest, ElementPathsNumberSameNamedSiblings) {
    std::vector<CXmlElem> appenders;
    root.child("logging").children("appender", appenders);
    ASSERT_EQ(appenders.size(), 2u);
    EXPECT_EQ(str(appenders[0].getPath()), "/config/logging/appender[1/2]");
    EXPECT_EQ(str(appenders[1].getPath()), "/config/logging/appender[2/2]");
    EXPECT_EQ(str(root.findChild("table[seats=9]").child("name").getPath()), "/config/table[2/3]/name");
    EXPECT_EQ(str(root.getPath()), "/config");
    EXPECT_EQ(str(CXmlElem().getPath()), "");

    // children() clears its output and matches names exactly.
    root.children("tables", appenders);
    EXPECT_TRUE(appenders.empty());
}

TEST(XmlElementPath, FileDocumentsStartWithTheFileName) {
    char name[] = "/tmp/xmltestXXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string text = "<config><logging/></config>";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    TiXmlDocument doc;
    const CXmlElem root = CXmlParser::loadFile(doc, name);
    EXPECT_EQ(str(root.child("logging").getPath()), std::string(name) + "/config/logging");
    unlink(name);

    TiXmlDocument missing;
    EXPECT_THROW(CXmlParser::loadFile(missing, "/nonexistent/dir/file.xml"), EXmlException);
}

TEST_F(XmlDocTest, ElementTextIsTheFirstChildWhenItIsText) {
    EXPECT_EQ(str(root.child("text").text()), "hello & bye");
    EXPECT_EQ(str(root.child("mixed").text()), "");
    EXPECT_EQ(str(root.child("logging").text()), "");
    EXPECT_EQ(str(root.child("cdata").text()), "a<b");
}

TEST_F(XmlDocTest, IterationVisitsChildElementsInOrder) {
    std::vector<std::string> names;
    for (CXmlElem e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) names.push_back(str(e.name()));
    EXPECT_EQ(names, (std::vector<std::string>{"logging", "table", "table", "table", "text", "mixed", "cdata"}));
}

TEST(XmlNullHandles, EveryOperationButHasAttributeRaises) {
    const CXmlElem null;
    EXPECT_FALSE(null.hasAttribute("x"));
    EXPECT_THROW(null.name(), EXmlNullNode);
    EXPECT_THROW(null.hasChild("x"), EXmlNullNode);
    EXPECT_THROW(null.findChild("x"), EXmlNullNode);
    EXPECT_THROW(null.findChild("x", "a", "b"), EXmlNullNode);
    EXPECT_THROW(null.child("x"), EXmlNullNode);
    EXPECT_THROW(null.attribute("x"), EXmlNullNode);
    EXPECT_THROW(null.text(), EXmlNullNode);
    EXPECT_THROW(null.childByPath("/x"), EXmlNullNode);
    std::vector<CXmlElem> out;
    EXPECT_THROW(null.children("x", out), EXmlNullNode);
    EXPECT_THROW(CXmlParser::path(null, "/x"), EXmlNullNode);

    const CXmlAttribute attr;
    EXPECT_THROW(attr.text(), EXmlNullNode);
    EXPECT_THROW(attr.toBool(), EXmlNullNode);
    EXPECT_THROW(attr.asInt32(), EXmlNullNode);
}

TEST(XmlAttributes, BooleanAndNumberReadings) {
    TiXmlDocument doc;
    const CXmlElem e = CXmlParser::parseText(
        doc, "<a t='true' T='TRUE' one='1' yes='yes' n='-42' big='4294967295' wide='-9000000000' f='1.5' bad='12x'/>");
    const std::pair<const char*, bool> bools[] = {{"t", true}, {"T", false}, {"one", false}, {"yes", false}};
    for (const auto& b : bools) EXPECT_EQ(e.attribute(b.first).toBool(), b.second) << b.first;
    EXPECT_EQ(e.attribute("n").asInt32(), -42);
    EXPECT_EQ(e.attribute("big").asUInt32(), 4294967295u);
    EXPECT_EQ(e.attribute("wide").asInt64(), -9000000000LL);
    EXPECT_DOUBLE_EQ(e.attribute("f").asFloat(), 1.5);
    EXPECT_THROW(e.attribute("bad").asInt32(), tvl::base::EConversionException);
    EXPECT_THROW(e.attribute("n").asUInt32(), tvl::base::EConversionException);
    EXPECT_THROW(e.attribute("big").asInt32(), tvl::base::EConversionException);
    EXPECT_EQ(str(e.attribute("yes").name()), "yes");
}

TEST(XmlAttributes, BadUtf8InTheDocumentRaisesAnEncodingError) {
    TiXmlDocument doc;
    doc.Parse("<a v='x\xFFy'/>", nullptr, TIXML_ENCODING_UTF8);
    CXmlParser::checkDocument(doc);
    const CXmlElem e(doc.RootElement());
    EXPECT_THROW(e.attribute("v").text(), tvl::base::EUtf8EncodingException);
}

// --- writer -----------------------------------------------------------------

TEST(XmlWriter, WritesIndentedDocument) {
    CXmlWriter w;
    w.writeHeader();
    w.writeStartElement("config");
    w.writeComment("x");
    w.writeStartElement("a");
    w.writeAttribute("b", "1");
    w.writeEndElement();
    w.writeEndElement();
    EXPECT_EQ(str(w.output()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<config>\n"
              "  <!-- x -->\n"
              "  <a b=\"1\"/>\n"
              "</config>");
}

TEST(XmlWriter, TextStaysOnTheLineOfItsElement) {
    CXmlWriter w;
    w.writeStartElement("r");
    w.writeStartElement("t");
    w.writeText("a<b & \"c\"\n'd'");
    w.writeEndElement();
    w.writeStartElement("c");
    w.writeCData("x<y");
    w.writeEndElement();
    w.writeStartElement("raw");
    w.writeRaw("<&>");
    w.writeEndElement();
    w.writeNewLine();
    w.writeStartElement("e");
    w.writeAttribute("v", "q\"<&>\r");
    w.writeEndElement();
    w.writeEndElement();
    EXPECT_EQ(str(w.output()),
              "<r>\n"
              "  <t>a&lt;b &amp; &quot;c&quot;&#10;'d'</t>\n"
              "  <c><![CDATA[x<y]]></c>\n"
              "  <raw><&></raw>\n"
              "  \n"
              "  <e v=\"q&quot;&lt;&amp;&gt;&#13;\"/>\n"
              "</r>");
}

TEST(XmlWriter, FormatOptions) {
    struct Case {
        bool indent;
        char ch;
        std::uint64_t count;
        const char* expected;
    } cases[] = {
        {false, ' ', 2, "<r><a><b/></a></r>"},
        {true, '\t', 1, "<r>\n\t<a>\n\t\t<b/>\n\t</a>\n</r>"},
        {true, '\0', 1, "<r>\n\\0<a>\n\\0\\0<b/>\n\\0</a>\n</r>"},
        {true, ' ', 0, "<r>\n<a>\n<b/>\n</a>\n</r>"},
    };
    for (const Case& c : cases) {
        CXmlWriter w;
        w.setFormat(c.indent, c.ch, c.count);
        w.writeStartElement("r");
        w.writeStartElement("a");
        w.writeStartElement("b");
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        EXPECT_EQ(str(w.output()), c.expected) << c.expected;
    }
}

TEST(XmlWriter, MisuseRaisesAndKeepsOutput) {
    struct Case {
        void (*misuse)(CXmlWriter&);
        const char* message;
    } cases[] = {
        {[](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeText("t");
             w.writeAttribute("x", "1");
         },
         "CXmlWriter: current tag closed to write attributes"},
        {[](CXmlWriter& w) { w.writeAttribute("x", "1"); }, "CXmlWriter: current tag closed to write attributes"},
        {[](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeEndElement();
             w.writeStartElement("b");
         },
         "CXmlWriter: only one root tag allowed"},
        {[](CXmlWriter& w) { w.writeEndElement(); }, "CXmlWriter: writeEndElement not match with wtiteStartElement"},
        {[](CXmlWriter& w) {
             w.writeHeader();
             w.writeHeader();
         },
         "CXmlWriter: header already written"},
        {[](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeHeader();
         },
         "CXmlWriter: header shold be written first"},
        {[](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeCData("x]]>y");
         },
         "CXmlWriter: ']]>' is not allowed within CData"},
    };
    for (const Case& c : cases) {
        CXmlWriter w;
        EXPECT_EQ(testsupport::whatOf<EXmlException>([&] { c.misuse(w); }), c.message);
    }

    CXmlWriter w;
    w.writeStartElement("a");
    w.writeText("t");
    EXPECT_THROW(w.writeAttribute("x", "1"), EXmlException);
    EXPECT_EQ(str(w.output()), "<a>t");
}

TEST(XmlWriter, ResetStartsANewDocument) {
    CXmlWriter w;
    w.writeHeader();
    w.writeStartElement("a");
    w.writeEndElement();
    w.reset();
    EXPECT_TRUE(w.output().empty());
    w.writeHeader();
    w.writeStartElement("b");
    w.writeEndElement();
    EXPECT_EQ(str(w.output()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<b/>");
}

TEST(XmlWriter, OutputParsesBackToTheSameValues) {
    const CStringUtf8 awkward("line1\nline2\r\t \"quoted\" & <tag> 'apos' \xC3\xA9\xE2\x82\xAC");
    CXmlWriter w;
    w.writeHeader();
    w.writeStartElement("root");
    w.writeStartElement("item");
    w.writeAttribute("value", awkward);
    w.writeText(awkward);
    w.writeEndElement();
    w.writeComment("note");
    w.writeStartElement("item");
    w.writeAttribute("value", "second");
    w.writeEndElement();
    w.writeEndElement();

    TiXmlDocument doc;
    doc.SetCondenseWhiteSpace(false);
    const CXmlElem root = CXmlParser::parseText(doc, w.output());
    std::vector<CXmlElem> items;
    root.children("item", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].attribute("value").text(), awkward);
    EXPECT_EQ(items[0].text(), awkward);
    EXPECT_EQ(str(items[1].attribute("value").text()), "second");
}

TEST(XmlPrintable, ControlCharactersAreNotPrintable) {
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"plain text", true}, {"caf\xC3\xA9", true}, {"tab\there", false},
        {"line\n", false}, {"\x1F", false}, {" ", true}, {"\xC0\x8A", false},  // an overlong line feed
    };
    for (const auto& c : cases) EXPECT_EQ(isPrintableText(c.first), c.second) << c.first;
}
