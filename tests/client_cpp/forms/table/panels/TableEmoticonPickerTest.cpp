// The emoticon picker over a table window's chat input, in either back end:
// one picture button per listed emoticon drawn from the table skin, the
// picked emoticon put at the input's cursor, the picker closed by any
// button or a press on it, entries without a picture left out and a reload
// that keeps one button per emoticon.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/panels/TablePanelSupport.h"
#include "forms/table/TableEmoticonPicker.h"
#include "scl/base/sclfont.h"

namespace emoticonpickertest {

using paneltest::CStringUtf8;
using Poker::forms::IEmoticonsPanel;

constexpr std::uint32_t kTable = 2701;

template <class TWindow>
class TableEmoticonPickerTest : public ::testing::Test {
protected:
    void SetUp() override { configtest::builtInTexts(); }
    void TearDown() override {
        picker = nullptr;
        if (host) host->window->destroy();
        chat.reset();
        host.reset();
        wintest::useCheckoutSkins(kTable);
    }
    // A shown window with a chat input holding "hello" and the emoticons'
    // pictures; `skin` edits the loaded table skin first.
    void makeHost(const std::function<void(Poker::gui::CResLoader&)>& skin = nullptr) {
        host = std::make_unique<paneltest::CHost<TWindow>>(m, wintest::table(kTable));
        if (skin) skin(host->window->getResLoader());
        host->show();
        chat.reset(Poker::scl::IRichEdit::createInstance(paneltest::Backend<TWindow>::kind, &chatEvents));
        for (const char* code : {":smile:", ":wink:", ":laugh:", ":sad:", ":cool:", ":angry:"})
            chat->addImage(code, Poker::scl::CImage(16, 16, 0xFF00FFFF));
        chat->applySkin(host->window->dialogWindow(), Poker::scl::CPosition(20, 520, 300, 28), CStringUtf8(),
                        Poker::scl::CFont(), 0, 555);
        chat->insertText(0, "hello");
    }
    Poker::gui::IPokerPanel* open(Poker::scl::IRichEdit* edit) {
        return host->open([&]() -> Poker::gui::IPokerPanel* {
            picker = IEmoticonsPanel::create(static_cast<int>(paneltest::Backend<TWindow>::kind), m.model.get(),
                                             m.pump.get(), host->window.get(), host->window->gameDataHelper(),
                                             "/table", edit, false);
            return dynamic_cast<Poker::gui::IPokerPanel*>(picker);
        });
    }
    int idOf(std::size_t button) const { return Poker::scl::WIN(picker->emoticonButtons()[button].get())->getCtrlId(); }

    dlgtest::CModel m;
    std::unique_ptr<paneltest::CHost<TWindow>> host;
    struct CChatEvents : Poker::scl::IRichEditEvents {} chatEvents;
    std::unique_ptr<Poker::scl::IRichEdit> chat;
    IEmoticonsPanel* picker = nullptr;
};
TYPED_TEST_SUITE(TableEmoticonPickerTest, paneltest::Windows, paneltest::BackendName);

TYPED_TEST(TableEmoticonPickerTest, DrawsOneButtonPerEmoticonAndPutsThePickAtTheCursor) {
    this->makeHost();
    Poker::gui::IPokerPanel* panel = this->open(this->chat.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getFormNodeName(), CStringUtf8("/table/emoticons_panel"));
    ASSERT_EQ(this->picker->emoticonButtons().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(this->idOf(i), 1000 + static_cast<int>(i));
    EXPECT_EQ(Poker::scl::WIN(this->picker->closeButton())->getCtrlId(), 7);

    const QImage shot = this->host->grab();
    const Poker::scl::CPosition frame = panel->dialogWindow()->getFramePosition();
    EXPECT_TRUE(paneltest::near(shot.pixel(frame.x + 4, frame.y + frame.height / 2), paneltest::kPanelBackground))
        << "the picker's background is drawn";
    const struct {
        std::size_t button;
        QRgb face;
    } faces[] = {{0, qRgb(0xf2, 0xd1, 0x6b)}, {1, qRgb(0x8f, 0xd6, 0xff)}, {5, qRgb(0xd9, 0x2b, 0x2b)}};
    for (const auto& f : faces) {
        const Poker::scl::CPosition place =
            paneltest::placeInWindow(*panel, Poker::scl::WIN(this->picker->emoticonButtons()[f.button].get()));
        EXPECT_TRUE(paneltest::near(shot.pixel(place.x + 6, place.y + place.height / 2), f.face))
            << "emoticon " << f.button << " shows its own picture";
    }

    const Poker::scl::CPosition close = paneltest::placeInWindow(*panel, Poker::scl::WIN(this->picker->closeButton()));
    EXPECT_TRUE(frame.contains(Poker::scl::CPoint(close.x + 2, close.y + 2))) << "the close button lies on the picker";
    EXPECT_GT(paneltest::shareDiffering(shot, close, paneltest::kPanelBackground), 0.2) << "and is drawn";

    // The pick goes to the cursor, not to the end, and the input has the focus.
    this->chat->setCursorPosition(2);
    this->picker->buttonClicked(this->picker->emoticonButtons()[1].get());
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), 1);
    EXPECT_EQ(std::string(this->chat->getPlainText().c_str()), "he:wink:llo");
    EXPECT_TRUE(paneltest::waitClosed(panel));
}

TYPED_TEST(TableEmoticonPickerTest, CloseButtonAndPressesCloseWithoutInserting) {
    this->makeHost();
    const struct {
        const char* what;
        bool press;
        int result;
    } cases[] = {{"close button", false, 1}, {"press on the picker", true, 0}};
    for (const auto& c : cases) {
        Poker::gui::IPokerPanel* panel = this->open(this->chat.get());
        ASSERT_NE(panel, nullptr) << c.what;
        if (c.press)
            panel->dialogForm()->formMouseDown(QPoint(3, 3), true, false);
        else
            this->picker->buttonClicked(this->picker->closeButton());
        EXPECT_TRUE(panel->isClosing()) << c.what;
        EXPECT_EQ(panel->dialogForm()->getModalResult(), c.result) << c.what;
        EXPECT_EQ(std::string(this->chat->getPlainText().c_str()), "hello") << c.what;
        EXPECT_TRUE(paneltest::waitClosed(panel)) << c.what;
    }

    // Without a chat input an emoticon only closes the picker.
    Poker::gui::IPokerPanel* panel = this->open(nullptr);
    ASSERT_NE(panel, nullptr);
    this->picker->buttonClicked(this->picker->emoticonButtons()[0].get());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), 1);
    EXPECT_EQ(std::string(this->chat->getPlainText().c_str()), "hello");
}

TYPED_TEST(TableEmoticonPickerTest, EntriesWithoutAPictureAreLeftOutAndAReloadKeepsOneButtonEach) {
    this->makeHost([](Poker::gui::CResLoader& loader) {
        Poker::gui::CResLoader::CXmlElem list = loader.getNode("/table/emoticons");
        list.findChild("wink")->RemoveAttribute("imgIndex");
        list.findChild("cool")->SetAttribute("imgIndex", "17");  // beyond the strip
    });
    Poker::gui::IPokerPanel* panel = this->open(this->chat.get());
    ASSERT_NE(panel, nullptr);
    const std::map<unsigned, CStringUtf8> codes = {{0, ":smile:"}, {1, ":laugh:"}, {2, ":sad:"}, {3, ":angry:"}};
    EXPECT_EQ(this->picker->emoticonIds(), codes);
    ASSERT_EQ(this->picker->emoticonButtons().size(), 4u);
    EXPECT_EQ(this->idOf(1), 1001);

    panel->LoadSkin();
    EXPECT_EQ(this->picker->emoticonIds(), codes);
    EXPECT_EQ(this->picker->emoticonButtons().size(), 4u) << "a reload does not double the buttons";

    this->chat->setCursorPosition(5);
    this->picker->buttonClicked(this->picker->emoticonButtons()[1].get());
    EXPECT_EQ(std::string(this->chat->getPlainText().c_str()), "hello:laugh:");
}

}  // namespace emoticonpickertest
