// The shipped base skins: every kind loads from the source tree, and node
// paths resolve to the same elements as an independent XPath engine
// (xmllint) finds in the same res.xml.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdlib>
#include <functional>
#include <map>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclimage.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using namespace Poker::gui;
using skintest::str;

namespace {

CStringUtf8 sourceRoot() {
    const char* dir = std::getenv("TVL_SOURCE_DIR");
    return CStringUtf8(dir != nullptr ? dir : TVL_SOURCE_DIR) + "/";
}

// Points the skin environment at the source tree as the content folder.
class CSourceContent {
public:
    CSourceContent() {
        auto& env = skinEnvironment();
        env.contentFolder = [] { return sourceRoot(); };
        env.readSetting = [](const CStringUtf8&, const CStringUtf8& def) { return def; };
        env.writeSetting = [](const CStringUtf8&, const CStringUtf8&) {};
        env.reloadSounds = [] {};
    }
    ~CSourceContent() { resetSkinEnvironment(); }
};

bool ciRequiresPeers() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// Pre-order position of an element among all elements of its document.
int documentIndex(const CXmlElem& root, const CXmlElem& target) {
    int index = 0;
    int found = -1;
    std::function<void(const CXmlElem&)> walk = [&](const CXmlElem& e) {
        if (found >= 0) return;
        if (e == target) {
            found = index;
            return;
        }
        ++index;
        for (CXmlElem c = e.firstChildElement(); !c.isNull() && found < 0; c = c.nextSiblingElement()) walk(c);
    };
    walk(root);
    return found;
}

// Our path "/a/b[k=v]" as XPath over the same document: first matches only.
QString toXPath(const std::string& path) {
    QString out = "/*";
    for (const QString& step : QString::fromStdString(path).split('/', Qt::SkipEmptyParts)) {
        const int bracket = step.indexOf('[');
        if (bracket < 0) {
            out += "/" + step + "[1]";
        } else {
            const QString name = step.left(bracket);
            const QString predicate = step.mid(bracket + 1, step.size() - bracket - 2);
            const int eq = predicate.indexOf('=');
            out += "/" + name + "[@" + predicate.left(eq) + "='" + predicate.mid(eq + 1) + "'][1]";
        }
    }
    return out;
}

// Every element's path from the root, with a predicate on the attributes
// that the skins use to pick siblings.
void collectPaths(const CXmlElem& element, const std::string& prefix, std::vector<std::string>& out) {
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        std::string step = str(c.name());
        for (const char* key : {"type", "id", "char"}) {
            if (c.hasAttribute(key)) {
                step += std::string("[") + key + "=" + str(c.attribute(key).text()) + "]";
                break;
            }
        }
        out.push_back(prefix + "/" + step);
        collectPaths(c, prefix + "/" + step, out);
    }
}

}  // namespace

TEST(ShippedSkinsTest, EveryKindLoadsItsBaseSkin) {
    CSourceContent content;
    loadAllSkins(sourceRoot());
    const CStringUtf8 root = sourceRoot();
    EXPECT_EQ(str(CClientSkinsManager::instance().getSkinRootPath()), str(root) + "skins/client/base");
    EXPECT_TRUE(CClientBackgroundSkinsManager::instance().m_isLoaded);
    for (CSkinsHolder* holder : {&clientSkinsHolder(), &clientBackgroundSkinsHolder(), &tableSkinsHolder(),
                                 &tableBackgroundSkinsHolder(), &feltSkinsHolder(), &cardsSkinsHolder(),
                                 &cardBackSkinsHolder()}) {
        ASSERT_FALSE(holder->m_skins.empty()) << str(holder->m_skinsFolder);
        EXPECT_TRUE(isSkinFolder(holder->m_skins[0].m_path));
        EXPECT_TRUE(fileExists(getPreviewPath(holder->m_skins[0].m_path)));
        EXPECT_TRUE(fileExists(getLogoPath(holder->m_skins[0].m_path)));
    }

    CResLoader& cards = CClientCardsSkinsManager::instance().getSkinsManager(0)->m_resLoader;
    std::map<CStringUtf8, Poker::scl::CImage> faces;
    ASSERT_TRUE(cards.readCharImages("/faces", faces));
    EXPECT_EQ(faces.size(), 52u);
    EXPECT_EQ(faces.begin()->second.width(), 120);
    Poker::scl::CImage back;
    EXPECT_TRUE(cards.readImage("/back", back, "img"));

    CResLoader& table = CClientTableSkinsManager::instance().getSkinsManager(0)->m_resLoader;
    std::vector<CXmlElem> seats;
    table.getNode("/tablegraphics/seats").children("seat", seats);
    EXPECT_EQ(seats.size(), 6u);
    std::map<CStringUtf8, Poker::scl::CImage> chips;
    table.readCharImages("/tablegraphics/chips", chips);
    EXPECT_EQ(chips.size(), 6u);

    // The German variants of the client skin: texts, nodes and files.
    CSkinLSImpl texts(&CClientSkinsManager::instance());
    CResLoader& client = CClientSkinsManager::instance().m_resLoader;
    EXPECT_EQ(str(texts.getText("dlg.sample.title")), "Sample");
    CStringUtf8 main;
    EXPECT_EQ(str(client.readTextResource("/texts/text[type=rules]", main)[0]), "House rules");
    Poker::CStringsBundle::instance().setVariant("de");
    CClientSkinsManager::instance().m_textTable.setVariant("de");
    EXPECT_EQ(str(texts.getText("dlg.sample.title")), "Beispiel");
    EXPECT_EQ(str(client.readTextResource("/texts/text[type=rules]", main)[0]), "Hausregeln");
    Poker::scl::CPosition pos;
    client.readPosition("/login", pos, "pos");
    EXPECT_EQ(pos.width, 400);
    Poker::CStringsBundle::instance().setVariant("");
    CClientSkinsManager::instance().m_textTable.setVariant("");
    client.readPosition("/login", pos, "pos");
    EXPECT_EQ(pos.width, 360);
}

TEST(ShippedSkinsTest, NodePathsAgreeWithXmllint) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty()) {
        if (ciRequiresPeers()) FAIL() << "xmllint is required";
        GTEST_SKIP() << "xmllint not installed";
    }
    for (const char* kind : {"client", "table", "cards"}) {
        const CStringUtf8 file = sourceRoot() + "skins/" + kind + "/base/res.xml";
        CResFSDataProvider provider;
        CResLoader loader(&provider, nullptr);
        loader.loadDocument(file);
        const CXmlElem root = loader.getNode("");
        std::vector<std::string> paths;
        collectPaths(root, "", paths);
        paths.push_back("/no/such/node");
        paths.push_back("/texts/text[type=absent]");
        ASSERT_GT(paths.size(), 10u);

        // One xmllint run per skin, its queries on standard input rather than
        // on the command line, whose length a big skin exceeds; two short
        // queries per path, as the shell reads lines of limited length. Each
        // answer carries the index of its path.
        QByteArray script;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const QString x = toXPath(paths[i]);
            script += QString("xpath concat('@%1=', count(%2))\n").arg(i).arg(x).toUtf8();
            script += QString("xpath concat('#%1=', count(%2/preceding::*) + count(%2/ancestor::*))\n")
                          .arg(i)
                          .arg(x)
                          .toUtf8();
        }
        QProcess process;
        process.start(xmllint, {"--shell", QString::fromUtf8(file.c_str())});
        process.write(script);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        std::map<int, QString> counts;
        std::map<int, QString> indexes;
        const QRegularExpression answer("Object is a string : ([@#])(\\d+)=(\\d+)");
        for (auto it = answer.globalMatch(output); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            (match.captured(1) == "@" ? counts : indexes)[match.captured(2).toInt()] = match.captured(3);
        }
        QStringList answers;
        for (int i = 0; i < static_cast<int>(paths.size()) && counts.count(i) != 0 && indexes.count(i) != 0; ++i) {
            answers << counts[i] + ":" + indexes[i];
        }
        ASSERT_EQ(answers.size(), static_cast<int>(paths.size()))
            << "no answer for " << paths[static_cast<std::size_t>(answers.size())] << ": "
            << process.readAllStandardError().toStdString();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const QStringList pair = answers[static_cast<int>(i)].split(':');
            const bool found = pair[0] == "1";
            EXPECT_EQ(loader.hasNode(paths[i].c_str()), found) << kind << " " << paths[i];
            if (found && loader.hasNode(paths[i].c_str())) {
                EXPECT_EQ(documentIndex(root, loader.getNode(paths[i].c_str())), pair[1].toInt()) << kind << " " << paths[i];
            }
        }
    }
}
