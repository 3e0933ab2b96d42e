#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdlib>
#include <fstream>
#include <list>
#include <string>
#include <unistd.h>

#include "WireTestUtil.h"
#include "common/protocol/ListenerInfo.h"
#include "common/protocol/Stream.h"
#include "tvl/Xml/Xml.h"

using namespace Poker;
using tvl::base::CStringUtf8;
using wiretest::Bytes;
using wiretest::hex;
using wiretest::toHex;

namespace {

Bytes writeAt(const CListenerInfo& info, uint32_t version) {
    Bytes out(static_cast<std::size_t>(info.size(version)));
    COutStream stream(out.data(), out.size(), version);
    info.write(stream);
    EXPECT_FALSE(stream.hasError());
    EXPECT_EQ(stream.getWrittenSize(), out.size());
    return out;
}

CListenerInfo readAt(const Bytes& bytes, uint32_t version) {
    CListenerInfo info;
    CInStream stream(bytes.data(), bytes.size(), version);
    info.read(stream);
    EXPECT_FALSE(stream.hasError());
    EXPECT_EQ(stream.getReadSize(), bytes.size());
    return info;
}

CListenerInfo filled() {
    CListenerInfo info;
    info.m_channel = "lobby";
    info.m_address = "room.example";
    info.m_port = 20001;
    info.m_listenAddress = "0.0.0.0";
    info.m_listenPort = 30001;
    info.m_wsUri = "/ws";
    info.m_socketParams.m_socketType = "SSL";
    info.m_socketParams.m_protocolType = "JSON";
    info.m_socketParams.m_sslVersion = "TLSv1_2";
    info.m_socketParams.m_frameType = "ws";
    info.m_socketParams.m_certData = "CERT";
    info.m_socketParams.m_caData = "CA";
    info.m_certFilePath = "/etc/cert.pem";
    return info;
}

struct XmlFixture : testing::Test {
    std::list<TiXmlDocument> documents; // one per parsed text
    std::string folder;

    void SetUp() override {
        char pattern[] = "/tmp/tvl-listener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        for (const char* name : {"cert.pem", "other.pem", "ca.pem"}) unlink((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    std::string file(const char* name, const std::string& content) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << content;
        return path;
    }
    tvl::base::xml::CXmlElem parse(const std::string& xml) {
        documents.emplace_back();
        return tvl::base::xml::CXmlParser::parseText(documents.back(), CStringUtf8(xml.c_str()));
    }
    static std::string saved(CListenerInfo& info) {
        tvl::base::xml::CXmlWriter writer;
        writer.writeStartElement("listener");
        info.save(writer);
        writer.writeEndElement();
        return writer.output().c_str();
    }
};

} // namespace

TEST(ListenerInfoWire, FreshRecordSizeAndBytes) {
    const CListenerInfo info;
    EXPECT_EQ(info.size(245), 43u);
    EXPECT_EQ(info.size(246), 45u);
    EXPECT_EQ(toHex(writeAt(info, 245)),
              toHex(hex("00 00  00 00  00 00 00 00  00 00  00 00 00 00"
                        "06 00 53 69 6D 70 6C 65  06 00 42 69 6E 61 72 79  05 00 54 4C 53 76 31"
                        "00 00  00 00  00 00")));
    // From 246 on the (empty) URI sits after the listen port.
    const Bytes at246 = writeAt(info, 246);
    EXPECT_EQ(toHex(Bytes(at246.begin(), at246.begin() + 18)), toHex(hex("00 00  00 00  00 00 00 00  00 00  00 00 00 00  00 00  06 00")));
}

TEST(ListenerInfoWire, RoundTripOnBothSidesOfTheUriVersion) {
    const CListenerInfo info = filled();
    for (const uint32_t version : {246u, 300u, 0xFFFFFFFFu}) {
        const CListenerInfo back = readAt(writeAt(info, version), version);
        EXPECT_EQ(back.toString(0), info.toString(0));
        EXPECT_EQ(back.m_socketParams.m_certData, CStringUtf8("CERT"));
        EXPECT_TRUE(back.m_certFilePath.empty()); // paths never travel
    }
    const Bytes old = writeAt(info, 245);
    EXPECT_EQ(old.size(), info.size(246) - 5);
    const CListenerInfo back = readAt(old, 245);
    EXPECT_TRUE(back.m_wsUri.empty());
    EXPECT_EQ(back.m_listenPort, 30001u);
    EXPECT_EQ(back.m_socketParams.m_caData, CStringUtf8("CA"));
}

TEST(ListenerInfoWire, LongStringsUseTheWideLengthInTheSize) {
    CListenerInfo info;
    info.m_socketParams.m_certData = CStringUtf8(std::string(40000, 'c').c_str());
    info.m_wsUri = CStringUtf8(std::string(32768, 'u').c_str());
    EXPECT_EQ(info.size(245), 43u + 40000u + 2u);
    EXPECT_EQ(info.size(246), 43u + 40000u + 2u + 32768u + 4u);
    EXPECT_EQ(readAt(writeAt(info, 246), 246).m_wsUri, info.m_wsUri);
}

TEST(ListenerInfoWire, UnknownEnumeratedValuesBecomeDefaults) {
    struct Case {
        const char* socket;
        const char* protocol;
        const char* tls;
        const char* frame;
        const char* expected; // socket/protocol/tls/frame after reading
    };
    const Case cases[] = {
        {"ssl", "Binary", "TLSv1_2", "ws", "Simple/Binary/TLSv1_2/ws"},
        {"SSL", "json", "TLSv1_3", "WS", "SSL/Binary/TLSv1/"},
        {"Simple", "JSON", "SSLv23", "", "Simple/JSON/SSLv23/"},
    };
    for (const Case& c : cases) {
        CListenerInfo info;
        info.m_socketParams.m_socketType = c.socket;
        info.m_socketParams.m_protocolType = c.protocol;
        info.m_socketParams.m_sslVersion = c.tls;
        info.m_socketParams.m_frameType = c.frame;
        const CListenerInfo back = readAt(writeAt(info, 246), 246);
        const std::string got = std::string(back.m_socketParams.m_socketType.c_str()) + "/" +
                                back.m_socketParams.m_protocolType.c_str() + "/" +
                                back.m_socketParams.m_sslVersion.c_str() + "/" + back.m_socketParams.m_frameType.c_str();
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ListenerInfoText, ExactForms) {
    EXPECT_EQ(CListenerInfo().toString(0),
              CStringUtf8("CListenerInfo( channel=, socket=Simple, protocol=Binary, ssl-version=TLSv1, frame-type=, "
                          "address=, port=0, listen-address=, listen-port=0, ws-uri=, cert-data=No , ca-data=No "));
    EXPECT_EQ(filled().toString(0),
              CStringUtf8("CListenerInfo( channel=lobby, socket=SSL, protocol=JSON, ssl-version=TLSv1_2, "
                          "frame-type=ws, address=room.example, port=20001, listen-address=0.0.0.0, "
                          "listen-port=30001, ws-uri=/ws, cert-data=Yes, ca-data=Yes"));
}

TEST_F(XmlFixture, MinimalElementTakesTheDefaultsAndSavesOnlyWhatItNeeds) {
    CListenerInfo info = filled();
    info.configure(parse("<listener port='20001' socket-type='SSL' protocol-type='Binary'/>"));
    EXPECT_EQ(info.m_listenAddress, CStringUtf8("::"));
    EXPECT_EQ(info.m_listenPort, 20001u);
    EXPECT_EQ(info.m_socketParams.m_sslVersion, CStringUtf8("TLSv1"));
    EXPECT_TRUE(info.m_socketParams.m_frameType.empty());
    EXPECT_TRUE(info.m_channel.empty());
    EXPECT_TRUE(info.m_wsUri.empty());
    EXPECT_TRUE(info.m_certFilePath.empty());
    EXPECT_TRUE(info.m_socketParams.m_certData.empty());
    EXPECT_EQ(saved(info), "<listener port=\"20001\" socket-type=\"SSL\" protocol-type=\"Binary\"/>");

    info.setDefaults();
    EXPECT_EQ(info.toString(0), CListenerInfo().toString(0));
    EXPECT_EQ(saved(info),
              "<listener port=\"0\" listen-address=\"\" socket-type=\"Simple\" protocol-type=\"Binary\"/>");
}

TEST_F(XmlFixture, FullElementReadsFilesAndSavesPathsNotContents) {
    const std::string cert = file("cert.pem", "PEM DATA");
    const std::string other = file("other.pem", "OTHER DATA");
    const std::string ca = file("ca.pem", "CA DATA");
    CListenerInfo info;
    info.configure(parse("<listener channel='lobby' address='room' port='443' listen-address='1.2.3.4' "
                         "listen-port='8443' ws-uri='/ws' socket-type='SSL' protocol-type='JSON' "
                         "ssl-version='TLSv1_2' frame-type='ws' pem-file='" +
                         cert + "' cert-file='" + other + "' ca-file='" + ca + "'/>"));
    EXPECT_EQ(info.m_certFilePath, CStringUtf8(cert.c_str())); // pem-file wins over cert-file
    EXPECT_EQ(info.m_socketParams.m_certData, CStringUtf8("PEM DATA"));
    EXPECT_EQ(info.m_socketParams.m_caData, CStringUtf8("CA DATA"));
    EXPECT_EQ(info.toString(0),
              CStringUtf8("CListenerInfo( channel=lobby, socket=SSL, protocol=JSON, ssl-version=TLSv1_2, "
                          "frame-type=ws, address=room, port=443, listen-address=1.2.3.4, listen-port=8443, "
                          "ws-uri=/ws, cert-data=Yes, ca-data=Yes"));
    EXPECT_EQ(saved(info), "<listener channel=\"lobby\" address=\"room\" port=\"443\" listen-address=\"1.2.3.4\" "
                           "listen-port=\"8443\" ws-uri=\"/ws\" socket-type=\"SSL\" protocol-type=\"JSON\" "
                           "frame-type=\"ws\" ssl-version=\"TLSv1_2\" cert-file=\"" +
                               cert + "\" ca-file=\"" + ca + "\"/>");

    // Configured again without files: paths and contents are cleared.
    info.configure(parse("<listener port='1' socket-type='x' protocol-type='y' ssl-version='z' frame-type='WS'/>"));
    EXPECT_TRUE(info.m_certFilePath.empty());
    EXPECT_TRUE(info.m_socketParams.m_caData.empty());
    EXPECT_EQ(info.toString(0),
              CStringUtf8("CListenerInfo( channel=, socket=Simple, protocol=Binary, ssl-version=TLSv1, frame-type=, "
                          "address=, port=1, listen-address=::, listen-port=1, ws-uri=, cert-data=No , ca-data=No "));
}

TEST_F(XmlFixture, ErrorsComeInAttributeOrderAndKeepEarlierFields) {
    CListenerInfo info;
    try {
        info.configure(parse("<listener channel='c' protocol-type='Binary'/>"));
        FAIL() << "no exception";
    } catch (const tvl::base::xml::EAttributeNotFound& e) {
        EXPECT_EQ(std::string(e.what()).rfind("CXmlElem: Attribute port not found in ", 0), 0u) << e.what();
    }
    EXPECT_EQ(info.m_channel, CStringUtf8("c"));

    EXPECT_THROW(info.configure(parse("<listener port='1' protocol-type='Binary'/>")),
                 tvl::base::xml::EAttributeNotFound);
    EXPECT_EQ(info.m_port, 1u);
    EXPECT_THROW(info.configure(parse("<listener port='80x' socket-type='SSL' protocol-type='Binary'/>")),
                 tvl::base::EConversionException);
    EXPECT_THROW(info.configure(parse("<listener port='80' listen-port='-1' socket-type='SSL' protocol-type='B'/>")),
                 tvl::base::EConversionException);
    EXPECT_THROW(info.configure(parse("<listener port='80' socket-type='SSL' protocol-type='Binary' "
                                      "cert-file='" + folder + "/absent.pem'/>")),
                 tvl::base::EOSError);
    try {
        info.configure(tvl::base::xml::CXmlElem());
        FAIL() << "no exception";
    } catch (const tvl::base::xml::EXmlNullNode& e) {
        EXPECT_STREQ(e.what(), "Access to Null Xml Node");
    }
}
