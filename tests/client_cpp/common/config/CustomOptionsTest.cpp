#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ConfigTestUtil.h"
#include "common/config/CustomOptionsConfig.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace custom_options_test {

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

const char* kOptions = R"(<custom-options>
  <option name="A" value="top-a" use-in-client="true" colour="red" empty=""/>
  <option name="B" value="top-b" use-in-client="true"/>
  <option name="C" value="server-only"/>
  <option name="D" value="" use-in-client="true"/>
  <option name="A" value="second-a"/>
  <option name="E" value="1" use-in-client="True"/>
  <option name="N" value="12" limit="7"/>
  <option name="Bad" value="twelve"/>
  <skin name="Red"><option name="A" value="red-a" use-in-client="true"/><skin name="inner"/></skin>
  <skin name="  "><option name="A" value="lost"/></skin>
  <skin name="RED"><option name="A" value="second-red"/></skin>
  <group/>
</custom-options>)";

std::string clientXml(CCustomOptionsConfig& c, const char* skin) {
    tvl::base::xml::CXmlWriter writer;
    c.writeClientOptions(writer, CStringUtf8(skin));
    return writer.output().c_str();
}

}  // namespace

TEST(CustomOptions, LookupsTakeTheFirstTopLevelOption) {
    CCustomOptionsConfig c;
    Doc doc(kOptions);
    c.configure(doc.root);
    EXPECT_EQ(c.getValue(CStringUtf8("A")), CStringUtf8("top-a"));
    EXPECT_EQ(c.getAttribute(CStringUtf8("A"), CStringUtf8("colour")), CStringUtf8("red"));
    EXPECT_EQ(c.getAttribute(CStringUtf8("A"), CStringUtf8("name")), CStringUtf8(""));
    EXPECT_EQ(c.getAttribute(CStringUtf8("A"), CStringUtf8("empty")), CStringUtf8(""));
    EXPECT_EQ(c.getAttribute(CStringUtf8("Z"), CStringUtf8("colour")), CStringUtf8(""));
    EXPECT_EQ(c.getValue(CStringUtf8("D")), CStringUtf8(""));  // an empty value is not stored
    EXPECT_EQ(c.getIntValue(CStringUtf8("D"), 5), 5);
    EXPECT_EQ(c.getIntValue(CStringUtf8("N"), 5), 12);
    EXPECT_EQ(c.getAttributeIntValue(CStringUtf8("N"), CStringUtf8("limit"), 0), 7);
    EXPECT_THROW(c.getIntValue(CStringUtf8("Bad"), 0), tvl::base::EConversionException);
    EXPECT_EQ(c.getValue(CStringUtf8("a")), CStringUtf8(""));
    std::set<CStringUtf8> skins;
    c.getSkinNames(skins);
    EXPECT_EQ(skins, (std::set<CStringUtf8>{CStringUtf8("red")}));
}

TEST(CustomOptions, SkinsInheritAndClientOutputFilters) {
    CCustomOptionsConfig c;
    Doc doc(kOptions);
    c.configure(doc.root);
    // Only options marked for the client (exactly "true"), without the marker.
    const std::string top = clientXml(c, "default");
    EXPECT_NE(top.find("name=\"A\" value=\"top-a\" colour=\"red\""), std::string::npos) << top;
    EXPECT_NE(top.find("name=\"B\""), std::string::npos);
    EXPECT_EQ(top.find("server-only"), std::string::npos);
    EXPECT_EQ(top.find("name=\"E\""), std::string::npos);
    EXPECT_EQ(top.find("use-in-client"), std::string::npos);
    EXPECT_EQ(clientXml(c, ""), top);
    EXPECT_EQ(clientXml(c, "unknown"), top);
    // The skin's own A first, then the top-level B it inherits.
    const std::string red = clientXml(c, " RED ");
    EXPECT_NE(red.find("red-a"), std::string::npos) << red;
    EXPECT_NE(red.find("top-b"), std::string::npos);
    EXPECT_EQ(red.find("top-a"), std::string::npos);
    EXPECT_EQ(red.find("second-red"), std::string::npos);

    // reset empties the top level but keeps the skins.
    c.reset();
    EXPECT_EQ(c.getValue(CStringUtf8("B")), CStringUtf8(""));
    EXPECT_NE(clientXml(c, "red").find("red-a"), std::string::npos);
}

TEST(CustomOptions, SaveRebuildsTheSameOptions) {
    CCustomOptionsConfig c;
    Doc doc(kOptions);
    c.configure(doc.root);
    tvl::base::xml::CXmlWriter writer;
    writer.writeStartElement("custom-options");
    c.save(writer);
    writer.writeEndElement();
    const std::string saved = writer.output().c_str();
    // The skins are written with their own options only, both "red" elements kept.
    EXPECT_NE(saved.find("second-red"), std::string::npos);
    EXPECT_NE(saved.find("use-in-client=\"false\""), std::string::npos);

    CCustomOptionsConfig back;
    Doc again(saved);
    back.configure(again.root);
    tvl::base::xml::CXmlWriter second;
    second.writeStartElement("custom-options");
    back.save(second);
    second.writeEndElement();
    EXPECT_EQ(std::string(second.output().c_str()), saved);
    EXPECT_EQ(clientXml(back, "red"), clientXml(c, "red"));

    EXPECT_THROW(c.configure(tvl::base::xml::CXmlElem()), tvl::base::xml::EXmlNullNode);
    EXPECT_EQ(c.getValue(CStringUtf8("A")), CStringUtf8("top-a"));
}

}  // namespace custom_options_test
