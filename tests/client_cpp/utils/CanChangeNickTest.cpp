#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <memory>

#include "../gui/base/SkinTestUtil.h"
#include "cdm/ClientDataModel.h"
#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclimage.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclform.h"
#include "utils/CanChangeNickDataProcessor.h"

using namespace Poker;
using tvl::base::CStringUtf8;
using utils::CCanChangeNickDataProcessor;

namespace {

QByteArray nickPng(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QRgb kNickRed = qRgb(255, 0, 0);
const QRgb kNickGreen = qRgb(0, 255, 0);

class CNickOwner : public scl::CWidgetForm, public gui::IPokerDialog, public scl::IButtonEvents {
public:
    explicit CNickOwner(gui::CResLoader& loader) : m_loader(loader) { createTopLevelForm(nullptr); }
    CStringUtf8 getFormNodeName() const override { return "/nick"; }
    gui::CResLoader& getResLoader() const override { return m_loader; }
    void buttonClicked(scl::IButton*) override {}
    gui::CResLoader& m_loader;
};

cc::CWebServicesDataItem answer(const char* canChange, const char* required, const char* remaining) {
    cc::CWebServicesDataItem item;
    item["data"].set("canChange", canChange);
    item["data"].set("requiredPoints", required);
    item["data"].set("remainingPoints", remaining);
    return item;
}

class CanChangeNickTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCanChangeNickDataProcessor::sharedData().reset();
        m_tree.write("skins/client/base/states.png", nickPng(100, 80, kNickRed));
        m_tree.write("skins/client/base/ind.png", nickPng(100, 80, kNickGreen));
        m_tree.loadBaseSkin(
            "<res><nick><btn-change-nick><pos x='0' y='0' w='100' h='20'/><img src='states.png'/>"
            "<indicator src='ind.png'/></btn-change-nick></nick></res>",
            m_provider, m_loader);
        m_model = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        m_owner = std::make_unique<CNickOwner>(m_loader);
    }
    void TearDown() override { CCanChangeNickDataProcessor::sharedData().reset(); }
    QRgb buttonPixel(CCanChangeNickDataProcessor& p, int x, int y) {
        return p.button()->m_images.imageAt(0, 0).getPixmap().toImage().pixel(x, y) | 0xFF000000u;
    }

    skintest::CContentTree m_tree;
    gui::CResFSDataProviderWithNLS m_provider;
    gui::CResLoader m_loader{&m_provider, nullptr};
    std::unique_ptr<cdm::CClientDataModel> m_model;
    std::unique_ptr<CNickOwner> m_owner;
};

TEST(CanChangeNick, FilledLength) {
    const struct {
        std::int32_t required, remaining, size, filled;
    } cases[] = {{0, 30, 100, 70}, {100, 30, 20, 14}, {100, 150, 20, 0}, {100, -5, 20, 20}, {3, 1, 10, 7}};
    for (const auto& c : cases) {
        cc::CCanChangeNickInfo info;
        info.m_requiredPoints = c.required;
        info.m_remainingPoints = c.remaining;
        EXPECT_EQ(CCanChangeNickDataProcessor::filledLength(info, c.size), c.filled)
            << c.required << "/" << c.remaining;
    }
}

TEST_F(CanChangeNickTest, AnswersFillTheSharedDataAndTheIndicator) {
    CCanChangeNickDataProcessor processor(m_owner.get(), m_model.get(), nullptr, true);
    EXPECT_EQ(processor.requestIntervalMs(), 300000u);
    processor.loadSkin();
    EXPECT_EQ(processor.indicatorEdge(), 8);
    EXPECT_EQ(buttonPixel(processor, 50, 19), kNickRed);

    cc::CWebServicesDataItem first = answer("false", "0", "30");
    processor.webServiceRequestDidFinish(nullptr, cc::wsrtCanChangeNick, 1, true, first);
    const cc::CCanChangeNickInfo& data = CCanChangeNickDataProcessor::sharedData();
    EXPECT_TRUE(data.m_loaded);
    EXPECT_FALSE(data.m_canChange);
    EXPECT_EQ(data.m_requiredPoints, 100);
    EXPECT_TRUE(processor.isPolling());
    // 70 of 100 points: the bottom 70 per cent of each state image.
    const int height = processor.button()->m_images.imageAt(0, 0).height();
    const int filled = static_cast<int>(height * 0.7 + 0.5);
    ASSERT_GT(height, 4);
    EXPECT_EQ(buttonPixel(processor, 50, height - 1), kNickGreen);
    EXPECT_EQ(buttonPixel(processor, 50, height - filled), kNickGreen);
    EXPECT_EQ(buttonPixel(processor, 50, height - filled - 1), kNickRed);

    cc::CWebServicesDataItem oddCase = answer("True", "100", "30");
    processor.webServiceRequestDidFinish(nullptr, cc::wsrtCanChangeNick, 2, true, oddCase);
    EXPECT_FALSE(data.m_canChange);  // only the exact text "true"
    EXPECT_TRUE(processor.isPolling());
    cc::CWebServicesDataItem allowed = answer("true", "100", "0");
    processor.webServiceRequestDidFinish(nullptr, cc::wsrtCanChangeNick, 3, true, allowed);
    EXPECT_TRUE(data.m_canChange);
    EXPECT_FALSE(processor.isPolling());  // polling ends once the change is allowed
    EXPECT_EQ(buttonPixel(processor, 50, 0), kNickGreen);

    // Logging out resets the shared data and puts the plain images back.
    processor.authorizationChanged();
    EXPECT_FALSE(data.m_loaded);
    EXPECT_EQ(buttonPixel(processor, 50, height - 1), kNickRed);
}

TEST_F(CanChangeNickTest, OtherAnswersAreIgnoredAndFailuresKeepValidData) {
    CCanChangeNickDataProcessor processor(m_owner.get(), m_model.get(), nullptr, false);
    cc::CWebServicesDataItem item = answer("true", "100", "0");
    processor.webServiceRequestDidFinish(nullptr, static_cast<cc::WebServiceRequestType>(2), 1, true, item);
    EXPECT_FALSE(CCanChangeNickDataProcessor::sharedData().m_loaded);
    processor.webServiceRequestDidFinish(nullptr, cc::wsrtCanChangeNick, 2, true, item);
    EXPECT_TRUE(CCanChangeNickDataProcessor::sharedData().m_loaded);
    EXPECT_FALSE(processor.isPolling());  // requests off: no polling at all
    cc::CWebServicesDataItem failed;
    failed.setError(500, "broken", "failed");
    processor.webServiceRequestDidFinish(nullptr, cc::wsrtCanChangeNick, 3, false, failed);
    EXPECT_TRUE(CCanChangeNickDataProcessor::sharedData().m_canChange);
}

}  // namespace
