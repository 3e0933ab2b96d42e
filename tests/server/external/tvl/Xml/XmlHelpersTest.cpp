#include <gtest/gtest.h>

#include <cstring>

#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;
using namespace tvl::base::xml;

TEST(XmlHelpers, BooleanOfElementsAndAttributes) {
    TiXmlDocument document;
    const CXmlElem root = CXmlParser::parseText(
        document, CStringUtf8("<r a=\"true\" b=\"True\" c=\"true \" d=\"\">"
                              "<e>true</e><e>TRUE</e><e>true.</e><e/><e><x/>true</e><e><![CDATA[true]]></e>"
                              "</r>"));
    const struct {
        const char* name;
        bool value;
    } attributes[] = {{"a", true}, {"b", false}, {"c", false}, {"d", false}};
    for (const auto& a : attributes) {
        EXPECT_EQ(CXmlElem::toBool(root.attribute(CStringUtf8(a.name))), a.value) << a.name;
        EXPECT_EQ(root.attribute(CStringUtf8(a.name)).toBool(), a.value) << a.name;
    }

    std::vector<CXmlElem> elements;
    root.children(CStringUtf8("e"), elements);
    const bool expected[] = {true, false, false, false, false, true};
    ASSERT_EQ(elements.size(), sizeof expected);
    for (std::size_t i = 0; i < elements.size(); ++i) EXPECT_EQ(elements[i].toBool(), expected[i]) << i;

    EXPECT_THROW(CXmlElem().toBool(), EXmlNullNode);
    EXPECT_THROW(CXmlElem::toBool(CXmlAttribute()), EXmlNullNode);
    try {
        CXmlElem().toBool();
    } catch (const EXmlNullNode& e) {
        EXPECT_STREQ(e.what(), "Access to Null Xml Node");
    }
}

TEST(XmlHelpers, UnsignedAttributes) {
    TiXmlDocument document;
    const CXmlElem root = CXmlParser::parseText(
        document, CStringUtf8("<r zero=\"0\" max=\"4294967295\" over=\"4294967296\" neg=\"-1\" "
                              "hex=\"0x10\" empty=\"\"/>"));
    EXPECT_EQ(root.attribute(CStringUtf8("zero")).asUInt32(), 0u);
    EXPECT_EQ(root.attribute(CStringUtf8("max")).asUInt32(), 4294967295u);
    for (const char* bad : {"over", "neg", "hex", "empty"})
        EXPECT_THROW(root.attribute(CStringUtf8(bad)).asUInt32(), tvl::base::EConversionException) << bad;
    try {
        root.attribute(CStringUtf8("neg")).asUInt32();
    } catch (const tvl::base::EConversionException& e) {
        EXPECT_STREQ(e.what(), "CStringUtf8 conversion to uint32: '-1' has bad format");
    }
    try {
        root.attribute(CStringUtf8("over")).asUInt32();
    } catch (const tvl::base::EConversionException& e) {
        EXPECT_STREQ(e.what(), "CStringUtf8 conversion to uint32: '4294967296' overflow");
    }
    EXPECT_THROW(CXmlAttribute().asUInt32(), EXmlNullNode);
}
