// Node lookups while the loader keeps its answers: every path answers as a
// plain walk of the document does (language variants, game predicates,
// quoted values, first match only, malformed paths), a document adopted
// while the answers are kept is the one asked, and edits made after the last
// scope closes are seen.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;

namespace {

const char kDocument[] =
    "<res>"
    "<table id='t1'>"
    "<seat id='plain'/><seat game='H' id='letter'/><seat game='72' id='number'/><seat.de id='seat-de'/>"
    "<pos id='p1'/><pos id='p2'/>"
    "</table>"
    "<table id='t2'><extra id='only-in-second'/></table>"
    "<table.de id='table-de'><pos id='pos-de'/></table.de>"
    "<texts><text type='a/b]c' id='quoted'/><text type='x' id='tx'/><text type='x' id='tx2'/></texts>"
    "<panel_vertical id='v'/><panel_vertical_xphone id='vx'/>"
    "</res>";

// Every kind of path the forms and the table loader ask for, and faulty ones.
const char* const kPaths[] = {
    "/table",
    "/table/seat",
    "/table/seat[game=\"H\"]",
    "/table/seat[game=72]",
    "/table/seat[game=\"Z\"]",
    "/table/seat[id=number]",
    "/table/seat/deeper",
    "/table/extra",  // only the first <table> is walked
    "/table/pos",
    "/table/pos/",
    "/table/",
    "/texts/text[type=\"a/b]c\"]",
    "/texts/text[type=x]",
    "/texts/text[type=y]",
    "/panel_vertical",
    "/panel_vertical_xphone",
    "/panel_xphone",
    "/missing",
    "/missing/pos",
    "table/seat",     // no leading "/"
    "/table//seat",   // an empty step
    "/table/seat[game",
    "/table/seat[=H]",
    "/table/seat[game=\"H]",
    "/table/seat]x",
};

// What the loader answers for a path, through hasNode and getNode.
std::string answer(const CResLoader& loader, const char* path) {
    std::string out;
    try {
        out += loader.hasNode(path) ? "has;" : "has-not;";
    } catch (const std::exception& e) {
        out += std::string("has raises ") + typeid(e).name() + " " + e.what() + ";";
    }
    try {
        const CResLoader::CXmlElem node = loader.getNode(path);
        out += node.hasAttribute("id") ? skintest::str(node.attribute("id").text()) : skintest::str(node.name());
    } catch (const std::exception& e) {
        out += std::string("get raises ") + typeid(e).name() + " " + e.what();
    }
    return out;
}

class ResLoaderLookupScopeTest : public ::testing::Test {
protected:
    void SetUp() override { m_tree.loadBaseSkin(kDocument, m_provider, m_loader); }
    void setLanguage(const char* code) { Poker::CStringsBundle::instance().setVariant(code); }

    std::vector<std::string> answers(bool backwards) const {
        std::vector<std::string> out(std::size(kPaths));
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::size_t i = backwards ? out.size() - 1 - k : k;
            out[i] = answer(m_loader, kPaths[i]);
        }
        return out;
    }

    skintest::CContentTree m_tree;
    CResFSDataProviderWithNLS m_provider;
    CNLSTagProvider m_tags;
    CResLoader m_loader{&m_provider, &m_tags};
};

}  // namespace

TEST_F(ResLoaderLookupScopeTest, KeptAnswersAreThoseOfAPlainWalkWithAndWithoutALanguage) {
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(std::string("language '") + language + "'");
        setLanguage(language);
        const std::vector<std::string> walked = answers(false);
        {
            // Asked twice: the second round answers from what the first kept;
            // backwards, the long paths are walked before their prefixes.
            const CResLoader::CNodeLookupScope scope(m_loader);
            const std::vector<std::string> first = answers(false);
            const std::vector<std::string> again = answers(false);
            for (std::size_t i = 0; i < walked.size(); ++i) {
                EXPECT_EQ(first[i], walked[i]) << kPaths[i];
                EXPECT_EQ(again[i], walked[i]) << kPaths[i];
            }
        }
        {
            const CResLoader::CNodeLookupScope scope(m_loader);
            const std::vector<std::string> backwards = answers(true);
            for (std::size_t i = 0; i < walked.size(); ++i) EXPECT_EQ(backwards[i], walked[i]) << kPaths[i];
        }
    }
    // A few answers pinned, so a walk that went wrong in both ways shows too.
    setLanguage("");
    EXPECT_EQ(answer(m_loader, "/table/seat[game=\"H\"]"), "has;letter");
    EXPECT_EQ(answer(m_loader, "/table/extra").substr(0, 9), "has-not;g");
    EXPECT_EQ(answer(m_loader, "/texts/text[type=\"a/b]c\"]"), "has;quoted");
    setLanguage("de");
    EXPECT_EQ(answer(m_loader, "/table/pos"), "has;pos-de");
    EXPECT_EQ(answer(m_loader, "/table/seat"), "has;seat-de");
}

TEST_F(ResLoaderLookupScopeTest, ADocumentAdoptedWhileAnswersAreKeptIsTheOneAsked) {
    m_tree.write("skins/client/base/res2.xml", "<res><table id='n1'><added id='new'/></table></res>");
    const CResLoader::CNodeLookupScope scope(m_loader);
    EXPECT_TRUE(m_loader.hasNode("/table/seat[game=72]"));
    EXPECT_FALSE(m_loader.hasNode("/table/added"));
    m_loader.loadDocument(m_tree.path("skins/client/base/res2.xml"));
    EXPECT_FALSE(m_loader.hasNode("/table/seat[game=72]")) << "a node removed by the reload is not found";
    EXPECT_EQ(answer(m_loader, "/table/added"), "has;new") << "a node added by the reload is found";
    EXPECT_EQ(answer(m_loader, "/table"), "has;n1");
}

TEST_F(ResLoaderLookupScopeTest, EditsAfterTheLastScopeClosesAreSeen) {
    {
        const CResLoader::CNodeLookupScope outer(m_loader);
        {
            const CResLoader::CNodeLookupScope inner(m_loader);
            EXPECT_FALSE(m_loader.hasNode("/late"));
            EXPECT_FALSE(m_loader.hasNode("/table/late"));
        }
        EXPECT_FALSE(m_loader.hasNode("/late"));
    }
    m_loader.getNode("")->LinkEndChild(new TiXmlElement("late"));
    m_loader.getNode("/table")->LinkEndChild(new TiXmlElement("late"));
    EXPECT_TRUE(m_loader.hasNode("/late"));
    EXPECT_TRUE(m_loader.hasNode("/table/late"));
    const CResLoader::CNodeLookupScope again(m_loader);
    EXPECT_TRUE(m_loader.hasNode("/table/late"));
}
