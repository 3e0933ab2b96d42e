// Loads arbitrary bytes as a strings file. Nothing may crash; whatever loads
// must survive being written out and read back unchanged.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/config/StringBundle.h"
#include "tvl/Core/Exception.h"

using Poker::CStringBundle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CStringBundle bundle;
    try {
        bundle.loadFromText(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const tvl::base::EException&) {
        return 0;
    }
    // Keys with a line break or the separator cannot travel in the line format.
    std::vector<Poker::CTranslation> records;
    bundle.getTranslations(records);
    for (const auto& r : records) {
        const std::string key(r.key.c_str(), r.key.size());
        if (key.find(":=") != std::string::npos || key.find('\r') != std::string::npos) return 0;
        if (key.size() >= 3 && static_cast<unsigned char>(key[0]) == 0xEF) return 0;
    }
    CStringBundle back;
    back.loadFromText(bundle.getText().c_str());
    std::vector<Poker::CTranslation> again;
    back.getTranslations(again);
    if (again.size() != records.size()) std::abort();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A carriage return travels as a line feed.
        std::string expected(records[i].value.c_str(), records[i].value.size());
        for (char& c : expected)
            if (c == '\r') c = '\n';
        if (records[i].key != again[i].key || expected != again[i].value.c_str()) std::abort();
    }
    return 0;
}
