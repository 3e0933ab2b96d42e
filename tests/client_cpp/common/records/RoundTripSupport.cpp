#include "RoundTripSupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "RecordTestHelpers.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

using Poker::CInStream;
using Poker::kAllProtocolVersions;

namespace rectest {

std::vector<std::uint32_t> gatesOf(std::initializer_list<const Poker::CRecordLayout*> layouts,
                                   std::vector<std::uint32_t> more) {
    for (const Poker::CRecordLayout* layout : layouts) {
        for (std::uint32_t v : layout->gateVersions()) more.push_back(v);
    }
    return more;
}

std::vector<std::uint32_t> versionsFor(const RecordCase& c) {
    std::vector<std::uint32_t> versions = {kLowestVersion, kHighestVersion, kAllProtocolVersions};
    for (std::uint32_t g : c.gates) {
        for (std::uint32_t v : {g - 1, g, g + 1}) {
            if (v >= kLowestVersion && v <= kHighestVersion) versions.push_back(v);
        }
    }
    std::sort(versions.begin(), versions.end());
    versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
    return versions;
}

const std::vector<std::uint32_t>& fillSeeds() {
    static const std::vector<std::uint32_t> seeds = {1, 2, 3, 4};
    return seeds;
}

void expectRoundTripsAtEveryVersion(const RecordCase& c) {
    for (std::uint32_t seed : fillSeeds()) {
        auto original = c.create();
        c.fill(*original, seed);
        for (std::uint32_t version : versionsFor(c)) {
            SCOPED_TRACE(c.name + " seed " + std::to_string(seed) + " version " + std::to_string(version));
            const Bytes bytes = writeBytes(*original, version);
            EXPECT_EQ(original->size(version), bytes.size());

            auto copy = c.create();
            ASSERT_TRUE(readBytes(*copy, bytes, version));
            EXPECT_EQ(hex(writeBytes(*copy, version)), hex(bytes));
            if (version == kAllProtocolVersions) {
                EXPECT_EQ(std::string(copy->toString(version).c_str()), original->toString(version).c_str());
                if (c.equal) {
                    EXPECT_TRUE(c.equal(*original, *copy));
                }
            }
        }
    }
}

void expectFilledRecordDiffersFromDefault(const RecordCase& c) {
    // Guards the filler: a round trip of default values would prove little.
    auto filled = c.create();
    c.fill(*filled, 1);
    auto plain = c.create();
    EXPECT_NE(hex(writeBytes(*filled, kHighestVersion)), hex(writeBytes(*plain, kHighestVersion)));
    if (c.equal) {
        EXPECT_FALSE(c.equal(*filled, *plain));
    }
}

void expectEveryTruncationFailsTheStream(const RecordCase& c) {
    auto original = c.create();
    c.fill(*original, 5);
    const Bytes bytes = writeBytes(*original, kHighestVersion);
    ASSERT_GT(c.truncationStep, 0u);
    for (std::size_t n = 0; n < bytes.size(); n += c.truncationStep) {
        SCOPED_TRACE(c.name + " prefix " + std::to_string(n));
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        auto target = c.create();
        CInStream in(prefix.data(), prefix.size(), kHighestVersion);
        try {
            target->read(in);
            EXPECT_TRUE(in.hasError());
        } catch (const tvl::base::EException&) {
            // A cut inside a variable-length number may also end in an exception.
        }
    }
}

namespace {

// What a read left behind: whether it threw (and what), whether the stream
// failed, and the record as printed with every field.
std::string readOutcome(Poker::ISerializable& target, CInStream& in) {
    std::string outcome;
    try {
        target.read(in);
        outcome = in.hasError() ? "failed " : "read ";
    } catch (const tvl::base::EException& e) {
        outcome = std::string("threw ") + e.what() + " ";
    }
    return outcome + target.toString(kAllProtocolVersions).c_str();
}

}  // namespace

void expectMemoryAndStandardStreamsAgreeOnEveryPrefix(const RecordCase& c) {
    auto filled = c.create();
    c.fill(*filled, 5);
    const auto plain = c.create();
    const Poker::ISerializable* const sources[] = {filled.get(), plain.get()};
    for (const Poker::ISerializable* source : sources) {
        const Bytes bytes = writeBytes(*source, kHighestVersion);
        // Every prefix of a record of up to 600 bytes; a coarser walk over
        // longer ones keeps the check affordable.
        const std::size_t step = std::max<std::size_t>({c.truncationStep, 1, (bytes.size() + 599) / 600});
        std::vector<std::size_t> lengths;
        for (std::size_t n = 0; n < bytes.size(); n += step) lengths.push_back(n);
        lengths.push_back(bytes.size());
        for (const std::size_t n : lengths) {
            for (bool prefilled : {false, true}) {
                SCOPED_TRACE(c.name + (source == plain.get() ? " default" : " filled") + " prefix " +
                             std::to_string(n) + (prefilled ? " over a filled record" : " over a fresh record"));
                const std::string prefix(reinterpret_cast<const char*>(bytes.data()), n);
                auto inMemory = c.create();
                auto throughStream = c.create();
                if (prefilled) {
                    c.fill(*inMemory, 9);
                    c.fill(*throughStream, 9);
                }
                CInStream memory(prefix.data(), prefix.size(), kHighestVersion);
                std::istringstream standard(prefix);
                CInStream overStream(standard, kHighestVersion);
                EXPECT_EQ(readOutcome(*inMemory, memory), readOutcome(*throughStream, overStream));
            }
        }
    }
}

void resetMostFields(const Poker::CRecordLayout& layout, void* record, const void* defaults, std::uint32_t keep) {
    using Poker::EMem;
    static const std::size_t kSizes[] = {sizeof(bool), 1, 1, 2, 2, 4, 4, 8, 8, sizeof(double)};
    for (std::size_t k = 0; k < layout.m_fields.size(); ++k) {
        const Poker::CFieldDesc& f = layout.m_fields[k];
        if (k % 3 == keep || f.mem == EMem::None || f.stopWhenUnchanged) continue;
        char* to = static_cast<char*>(record) + f.offset;
        const char* from = static_cast<const char*>(defaults) + f.offset;
        if (f.mem == EMem::Text) {
            *reinterpret_cast<tvl::base::CStringUtf8*>(to) = *reinterpret_cast<const tvl::base::CStringUtf8*>(from);
        } else if (f.mem == EMem::SetU32) {
            *reinterpret_cast<std::set<std::uint32_t>*>(to) = *reinterpret_cast<const std::set<std::uint32_t>*>(from);
        } else if (f.mem < EMem::Text) {
            std::memcpy(to, from, kSizes[static_cast<int>(f.mem)]);
        }
    }
}

namespace {

// What a read from the bytes at a version left: thrown or failed, bytes
// taken, the record printed with every field and written at that version.
std::string freshOutcome(const RecordCase& c, const Bytes& bytes, std::uint32_t version, bool fresh) {
    auto target = c.create();
    CInStream in(bytes.data(), bytes.size(), version);
    std::string outcome;
    try {
        if (fresh) {
            c.readFresh(*target, in);
        } else {
            target->read(in);
        }
        outcome = in.hasError() ? "failed " : "read ";
    } catch (const tvl::base::EException& e) {
        outcome = std::string("threw ") + e.what() + " ";
    }
    outcome += std::to_string(in.getReadSize()) + " " + target->toString(kAllProtocolVersions).c_str();
    try {
        outcome += " " + hex(writeBytes(*target, version));
    } catch (const tvl::base::EException& e) {
        outcome += std::string(" unwritable ") + e.what();
    }
    return outcome;
}

}  // namespace

void expectFreshReadLeavesWhatReadLeaves(const RecordCase& c) {
    if (!c.readFresh) return;
    std::vector<std::unique_ptr<Poker::ISerializable>> sources;
    sources.push_back(c.create());
    for (std::uint32_t seed : {1u, 2u}) {
        sources.push_back(c.create());
        c.fill(*sources.back(), seed);
    }
    if (c.fillSparse) {
        for (std::uint32_t seed : {3u, 4u, 5u}) {
            sources.push_back(c.create());
            c.fillSparse(*sources.back(), seed);
        }
    }
    for (std::size_t s = 0; s < sources.size(); ++s) {
        for (std::uint32_t version : versionsFor(c)) {
            SCOPED_TRACE(c.name + " source " + std::to_string(s) + " version " + std::to_string(version));
            const Bytes bytes = writeBytes(*sources[s], version);
            EXPECT_EQ(freshOutcome(c, bytes, version, false), freshOutcome(c, bytes, version, true));
            // Equal records, not only equal texts, where the class says.
            if (c.equal) {
                auto plain = c.create();
                auto fresh = c.create();
                CInStream one(bytes.data(), bytes.size(), version);
                CInStream two(bytes.data(), bytes.size(), version);
                plain->read(one);
                c.readFresh(*fresh, two);
                EXPECT_TRUE(c.equal(*plain, *fresh));
            }
        }
        const Bytes bytes = writeBytes(*sources[s], kHighestVersion);
        const std::size_t step = std::max<std::size_t>({c.truncationStep, 1, (bytes.size() + 299) / 300});
        for (std::size_t n = 0; n < bytes.size(); n += step) {
            SCOPED_TRACE(c.name + " source " + std::to_string(s) + " prefix " + std::to_string(n));
            const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(freshOutcome(c, prefix, kHighestVersion, false), freshOutcome(c, prefix, kHighestVersion, true));
        }
    }
}

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

std::string testNameOf(const ::testing::TestParamInfo<RecordCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

}  // namespace rectest
