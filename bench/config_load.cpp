// Loading a large mini configuration (every option, a thousand custom options,
// endpoint groups and rule tables) and a full strings bundle (20,000 texts
// with escapes), as the client does at log-in and at start-up.

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "common/config/MiniConfig.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "tvl/Xml/Xml.h"

using namespace Poker;

namespace {

std::string largeMiniConfig() {
    std::string xml = "<config>";
    for (int i = 0; i < static_cast<int>(EMiniOption::Count); ++i) {
        const std::string name = CMiniConfig::optionName(static_cast<EMiniOption>(i));
        xml += "<property-uint name=\"" + name + "\" value=\"" + std::to_string(i) + "\"/>";
        xml += "<property-bool name=\"" + name + "\" value=\"true\"/>";
    }
    xml += "<property-uint-list name=\"TableAllowedSeats\">";
    for (int i = 10; i > 0; --i) xml += "<item value=\"" + std::to_string(i) + "\"/>";
    xml += "</property-uint-list><custom-options>";
    for (int i = 0; i < 1000; ++i)
        xml += "<option name=\"Option" + std::to_string(i) + "\" value=\"" + std::to_string(i) +
               "\" endpoint=\"web\" use-in-client=\"true\"/>";
    for (int s = 0; s < 10; ++s) {
        xml += "<skin name=\"Skin" + std::to_string(s) + "\">";
        for (int i = 0; i < 50; ++i)
            xml += "<option name=\"Option" + std::to_string(i) + "\" value=\"s" + std::to_string(i) + "\"/>";
        xml += "</skin>";
    }
    xml += "</custom-options><rate-table>";
    for (int i = 0; i < 100; ++i)
        xml += "<rate-item level=\"" + std::to_string(i) + "\" amount-from=\"" + std::to_string(i * 1000) +
               "\" name=\"r" + std::to_string(i) + "\"/>";
    xml += "</rate-table><reserved-endpoints>";
    for (int g = 0; g < 50; ++g) {
        xml += "<endpoints type=\"group" + std::to_string(g) + "\"" + (g % 2 ? " platform=\"macosx\"" : "") + ">";
        for (int u = 0; u < 4; ++u)
            xml += "<endpoint value=\"https://h" + std::to_string(u) + ".example/\" ping=\"/ping\"/>";
        xml += "</endpoints>";
    }
    xml += "</reserved-endpoints><table-cash-table>";
    for (int t = 0; t < 20; ++t) {
        xml += std::string("<table-cash-item name=\"") + (t == 0 ? "Default" : "t" + std::to_string(t)) +
               "\" default-min-rate=\"20\" default-max-rate=\"100\">";
        for (int e = 0; e < 20; ++e)
            xml += "<cash-entry pot-type=\"pt.unlimited\" bb-from=\"" + std::to_string(e * 100) + "\" bb-to=\"" +
                   std::to_string(e * 100 + 99) + "\" min-rate=\"40\" max-rate=\"200\"/>";
        xml += "</table-cash-item>";
    }
    xml += "</table-cash-table></config>";
    return xml;
}

void BM_MiniConfigLoad(benchmark::State& state) {
    initValueTextConverters();
    const std::string xml = largeMiniConfig();
    TiXmlDocument document;
    const tvl::base::xml::CXmlElem root =
        tvl::base::xml::CXmlParser::parseText(document, tvl::base::CStringUtf8(xml.c_str()));
    CMiniConfig config;
    std::int64_t version = 0;
    for (auto _ : state) config.configure(root, ++version);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_MiniConfigLoad)->Unit(benchmark::kMillisecond);

std::string fullStringsFile() {
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < 20000; ++i) {
        text += "dlg.form" + std::to_string(i / 50) + ".text-" + std::to_string(i) + ":=";
        text += (i % 3 == 0) ? "Line one\\nline two with \\= and \\t tab" : "Plain text of a button or a label";
        text += (i % 10 == 0) ? "\r\n" : "\n";
        if (i % 7 == 0) text += "dlg.form" + std::to_string(i / 50) + ".text-" + std::to_string(i) + ".ru:=\xD0\x9F\xD1\x80\xD0\xB8\n";
    }
    return text;
}

void BM_StringsBundleLoad(benchmark::State& state) {
    const std::string text = fullStringsFile();
    CStringBundle bundle;
    for (auto _ : state) {
        bundle.loadFromText(text);
        benchmark::DoNotOptimize(bundle.getChecksum());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StringsBundleLoad)->Unit(benchmark::kMillisecond);

}  // namespace
