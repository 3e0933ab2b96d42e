// The cost of turning a web API answer into the result tree that listeners
// read, against Qt's JSON reader alone on the same text (the baseline every
// answer pays anyway). A product list of 200 entries is a large real answer.

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <string>

#include "clientcore/WebServicesRequestor.h"

namespace {

QByteArray productList(int count) {
    std::string text = "{\"code\":0,\"data\":[";
    for (int i = 0; i < count; ++i) {
        if (i != 0) text += ",";
        text += "{\"id\":" + std::to_string(100000000000 + i) +
                ",\"attributes\":{\"name\":\"Pack " + std::to_string(i) +
                "\",\"type\":\"R\",\"price\":\"$1.99\",\"game-type\":[1,5,7],\"small-blind-from\":\"10\"}}";
    }
    text += "]}";
    return QByteArray::fromStdString(text);
}

void BM_JsonReaderOnly(benchmark::State& state) {
    const QByteArray answer = productList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(answer);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * answer.size());
}
BENCHMARK(BM_JsonReaderOnly)->Arg(20)->Arg(200);

void BM_JsonToResultTree(benchmark::State& state) {
    const QByteArray answer = productList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(answer);
        Poker::cc::CWebServicesDataItem tree = Poker::cc::webServicesItemFromJson(document.object());
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * answer.size());
}
BENCHMARK(BM_JsonToResultTree)->Arg(20)->Arg(200);

}  // namespace
