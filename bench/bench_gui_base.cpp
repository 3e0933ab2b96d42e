// Skins: laying out a large form from res.xml at its design size and at a
// scaled size, switching the client skin, and text look-ups in a table of
// thousands of keys. Each has a baseline measured in the same run: plain
// TinyXML reads of the same attributes, and a std::unordered_map look-up.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <unordered_map>

#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclfont.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;

namespace {

constexpr int kControls = 400;
constexpr int kKeys = 5000;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray largeForm() {
    QByteArray xml = "<res><font face='Arial' size='10'/><form><pos w='1024' h='768'/><resize x='K' y='K' w='K' h='K'/>";
    for (int i = 0; i < kControls; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<panel" + n + "><pos x='" + QByteArray::number(i % 20 * 50) + "' y='" + QByteArray::number(i / 20 * 30) +
               "'/><ctl><pos x='5' y='5' w='40' h='20' align='center'/><font size='11' bold='true'/>"
               "<offset l='2' r='2'/></ctl></panel" + n + ">";
    }
    xml += "</form></res>";
    return xml;
}

struct CFixture {
    CFixture() {
        root = dir.path() + "/content/";
        skinEnvironment().contentFolder = [this] { return CStringUtf8(root.toUtf8().constData()); };
        writeFile(root + "skins/client/base/res.xml", largeForm());
        writeFile(root + "skins/client/other/res.xml", largeForm());
        QByteArray strings;
        for (int i = 0; i < kKeys; ++i) strings += "key." + QByteArray::number(i) + ":=Text number " + QByteArray::number(i) + "\n";
        writeFile(root + "skins/client/base/strings.txt", strings);
        writeFile(root + "skins/client/other/strings.txt", strings);
        provider.setRootPath(CStringUtf8((root + "skins/client/base").toUtf8().constData()));
        loader.loadDocument(CStringUtf8((root + "skins/client/base/res.xml").toUtf8().constData()));
        document.LoadFile((root + "skins/client/base/res.xml").toUtf8().constData());
    }
    QTemporaryDir dir;
    QString root;
    CResFSDataProvider provider;
    CNLSTagProvider tags;
    CResLoader loader{&provider, &tags};
    TiXmlDocument document;
};

CFixture& fixture() {
    static CFixture f;
    return f;
}

void layOut(benchmark::State& state, bool scaled) {
    CResLoader& loader = fixture().loader;
    if (scaled) {
        loader.setWindowSizes({1024, 768}, {1536, 1152});
    } else {
        loader.setWindowSizes({1024, 768}, {1024, 768});
    }
    std::vector<CStringUtf8> paths;
    for (int i = 0; i < kControls; ++i) paths.push_back(CStringUtf8("/form/panel") + CStringUtf8::fromInt32(i) + "/ctl");
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const CStringUtf8& path : paths) {
            Poker::scl::CPosition position;
            loader.readPosition(path, position, "pos");
            Poker::scl::CFont font;
            loader.readFont(path, font, "font");
            std::int32_t l, t, r, b;
            loader.readTextOffsets(loader.getNode(path), l, t, r, b);
            sum += position.x + position.width + l;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kControls);
    loader.clearWindowSizes();
}

void BM_LayOutLargeFormAtDesignSize(benchmark::State& state) { layOut(state, false); }
void BM_LayOutLargeFormScaled(benchmark::State& state) { layOut(state, true); }

// Baseline: the same attributes read with TinyXML directly, without paths,
// inheritance or scaling.
void BM_Baseline_RawTinyXmlReads(benchmark::State& state) {
    TiXmlElement* form = fixture().document.RootElement()->FirstChildElement("form");
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (TiXmlElement* panel = form->FirstChildElement(); panel != nullptr; panel = panel->NextSiblingElement()) {
            TiXmlElement* ctl = panel->FirstChildElement("ctl");
            if (ctl == nullptr) continue;
            int x = 0, w = 0, l = 0;
            ctl->FirstChildElement("pos")->QueryIntAttribute("x", &x);
            ctl->FirstChildElement("pos")->QueryIntAttribute("w", &w);
            ctl->FirstChildElement("offset")->QueryIntAttribute("l", &l);
            double size = 0;
            ctl->FirstChildElement("font")->QueryDoubleAttribute("size", &size);
            sum += x + w + l + static_cast<int>(size);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kControls);
}

void BM_SwitchClientSkin(benchmark::State& state) {
    CFixture& f = fixture();
    CSkinsManagerBase manager(CStringUtf8(), CStringUtf8("res.xml"));
    const CStringUtf8 a((f.root + "skins/client/base").toUtf8().constData());
    const CStringUtf8 b((f.root + "skins/client/other").toUtf8().constData());
    bool flip = false;
    for (auto _ : state) {
        manager.SetSkinPath(flip ? a : b);
        flip = !flip;
    }
}

void BM_SkinTextLookup(benchmark::State& state) {
    CFixture& f = fixture();
    CSkinsManagerBase manager(CStringUtf8(), CStringUtf8("res.xml"));
    manager.SetSkinPath(CStringUtf8((f.root + "skins/client/base").toUtf8().constData()));
    CSkinLSImpl texts(&manager);
    std::vector<CStringUtf8> keys;
    for (int i = 0; i < kKeys; i += 7) keys.push_back(CStringUtf8("key.") + CStringUtf8::fromInt32(i));
    for (auto _ : state) {
        std::size_t total = 0;
        for (const CStringUtf8& key : keys) total += texts.getText(key).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}

// Baseline: the same look-ups in a plain hash map of std::string.
void BM_Baseline_UnorderedMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::string> table;
    for (int i = 0; i < kKeys; ++i) table["key." + std::to_string(i)] = "Text number " + std::to_string(i);
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; i += 7) keys.push_back("key." + std::to_string(i));
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& key : keys) total += table.find(key)->second.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}

}  // namespace

BENCHMARK(BM_Baseline_RawTinyXmlReads);
BENCHMARK(BM_LayOutLargeFormAtDesignSize);
BENCHMARK(BM_LayOutLargeFormScaled);
BENCHMARK(BM_SwitchClientSkin);
BENCHMARK(BM_Baseline_UnorderedMapLookup);
BENCHMARK(BM_SkinTextLookup);
