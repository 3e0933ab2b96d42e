// The GUI side of the core over the toolkit: the message boxes the program's
// factory makes, the forms' sink (window guard, error box on the form), the
// busy cursor of a form, the helper's windows through registered creators,
// and the hooks through which the skins reach the core.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/MessageBoxForm.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/StringBundle.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/base/guiskinenvironment.h"
#include "scl/ui/sclviewstackcontroller.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"

namespace coreguitest {

using Poker::cc::CMessageBoxForm;
using Poker::scl::CWidgetForm;
using Poker::scl::IForm;
using tvl::base::CStringUtf8;

// Installs the program's factory for one test.
struct CFactoryScope {
    CFactoryScope() { IForm::messageBoxFactory = Poker::cc::createMessageBoxForm; }
    ~CFactoryScope() {
        IForm::messageBoxFactory = nullptr;
        Poker::cc::messageBoxCreator() = nullptr;
    }
};

struct CShownForm : CWidgetForm {
    CShownForm() {
        createTopLevelForm(nullptr);
        qWidget()->show();
    }
};

TEST(CoreGuiMessageBox, TheFactorysBoxAnswersWithTheToolkitsResultsAndKeepsTheCheckBox) {
    apptest::app();
    CFactoryScope factory;
    const struct {
        bool question;
        bool withCheckBox;
        CMessageBoxForm::EControl press;
        int expected;
        bool checked;
    } cases[] = {
        {false, false, CMessageBoxForm::ctOk, 1, false},
        {true, false, CMessageBoxForm::ctYes, 5, false},
        {true, false, CMessageBoxForm::ctNo, 6, false},
        {true, true, CMessageBoxForm::ctYes, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CShownForm form;
        int result = -1;
        bool checked = false;
        auto done = [&](int r, bool k) {
            result = r;
            checked = k;
        };
        if (!c.question)
            form.showInformationMessageAsync(CStringUtf8("Seat taken"), CStringUtf8("Table"), done);
        else if (c.withCheckBox)
            form.askQuestionAsync(CStringUtf8("Leave?"), CStringUtf8("Table"), CStringUtf8("Do not ask again"), false,
                                  done);
        else
            form.askQuestionAsync(CStringUtf8("Leave?"), CStringUtf8("Table"), done);
        CMessageBoxForm* box = nullptr;
        ASSERT_TRUE(apptest::waitFor([&] { return (box = apptest::visibleForm<CMessageBoxForm>()) != nullptr; }, 3000));
        // Only the buttons of the box's style exist.
        EXPECT_EQ(c.question, box->button(CMessageBoxForm::ctOk) == nullptr);
        EXPECT_EQ(c.question, box->button(CMessageBoxForm::ctYes) != nullptr);
        EXPECT_EQ(c.withCheckBox, box->checkBoxControl() != nullptr);
        if (c.withCheckBox)
            box->checkBoxControl()->setChecked(true, true);
        box->button(c.press)->click();
        ASSERT_TRUE(apptest::waitFor([&] { return result != -1; }, 3000));
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(c.checked, checked);
        EXPECT_FALSE(form.hasMessageBoxes());
    }
}

TEST(CoreGuiMessageBox, ARegisteredCreatorMakesTheBoxes) {
    apptest::app();
    CFactoryScope factory;
    std::vector<std::string> made;
    Poker::cc::messageBoxCreator() = [&](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPump*, int kind,
                                         const CStringUtf8& text, const CStringUtf8&, bool question,
                                         const CStringUtf8&, bool, const CStringUtf8&, const CStringUtf8&) -> IForm* {
        made.push_back(std::to_string(kind) + (question ? "?" : ".") + text.c_str());
        return nullptr;
    };
    IForm* box = IForm::messageBoxFactory(IForm::mkWarning, CStringUtf8("Low balance"), CStringUtf8(), false,
                                          CStringUtf8(), false, CStringUtf8(), CStringUtf8());
    EXPECT_EQ(nullptr, box);
    EXPECT_EQ(made, std::vector<std::string>{"2.Low balance"});
}

// An owner that is a toolkit form.
struct CFormOwner : CWidgetForm, Poker::cc::IQueuedNotificationSink {
    std::uint32_t mask = 0;
    bool destroyOnFailure = false;
    std::vector<std::uint32_t> kinds;

    CFormOwner() { createTopLevelForm(nullptr); }
    void onNotification(N n) override { kinds.push_back(n->getKind()); }
    std::uint32_t getHandlerOverrideMask() override { return mask; }
    void onRequestFailed(N) override {
        if (destroyOnFailure)
            destroy();
    }
};

struct CQuietApp : Poker::cc::CAppManager {
    CQuietApp() : Poker::cc::CAppManager(nullptr) {}
    std::vector<std::string> alerts;
    void showErrorAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&,
                               bool) override {
        alerts.push_back(t.c_str());
    }
};

class CoreGuiSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        Poker::cc::g_appManager = &app;
    }
    void TearDown() override { Poker::cc::g_appManager = nullptr; }

    CQuietApp app;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

TEST_F(CoreGuiSinkTest, AFormOwnerGetsTheServerErrorOnItsOwnFormNotAsAnApplicationAlert) {
    Poker::cc::CNotificationPumpBase modelPump(model.get());
    modelPump.resume();
    CFactoryScope factory;
    CFormOwner owner;
    owner.qWidget()->show();
    Poker::cc::CNotificationSink sink(model.get(), &modelPump, false);
    sink.attachNotifications(&owner);
    auto n = apptest::note(Poker::cdm::ntResponse);
    auto result = apptest::message("Result");
    Poker::cdm::setField(*result, "resultCode", 1);
    Poker::cdm::setField(*result, "text", CStringUtf8("Table is closed"));
    n->setRequest(apptest::message("GetBalance"));
    n->setMessage(result);
    n->setTag("lobby");
    n->setRequester(Poker::cc::requesterOf(&owner));
    model->notificationQueue().push(std::move(n));
    modelPump.pumpNotifications();
    ASSERT_TRUE(apptest::waitFor([&] { return owner.hasMessageBoxes(); }, 3000));
    EXPECT_TRUE(app.alerts.empty());
    CMessageBoxForm* box = apptest::visibleForm<CMessageBoxForm>();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(CStringUtf8("Table is closed\n"), box->m_text);
    EXPECT_EQ(std::vector<std::uint32_t>{Poker::cdm::ntResponse}, owner.kinds);
    box->button(CMessageBoxForm::ctOk)->click();
    EXPECT_TRUE(apptest::waitFor([&] { return !owner.hasMessageBoxes(); }, 3000));
}

TEST_F(CoreGuiSinkTest, AHookThatDestroysTheOwnersWindowEndsTheDelivery) {
    Poker::cc::CNotificationPumpBase modelPump(model.get());
    modelPump.resume();
    CFormOwner owner;
    owner.mask = Poker::cc::hoOnRequestFailed;
    owner.destroyOnFailure = true;
    Poker::cc::CNotificationSink sink(model.get(), &modelPump, false);
    sink.attachNotifications(&owner);
    QPointer<QObject> guard;
    ASSERT_TRUE(sink.getOwnerGuard(guard));
    auto n = apptest::note(Poker::cdm::ntResponse);
    auto result = apptest::message("Result");
    Poker::cdm::setField(*result, "resultCode", 1);
    n->setMessage(result);
    n->setTag("lobby");
    n->setRequester(Poker::cc::requesterOf(&owner));
    model->notificationQueue().push(std::move(n));
    modelPump.pumpNotifications();
    apptest::spin(50);
    EXPECT_FALSE(owner.isWindow());
    EXPECT_TRUE(owner.kinds.empty()) << "the general handler must not reach a destroyed window";
    // A window that is gone gives no guard at all.
    EXPECT_FALSE(sink.getOwnerGuard(guard));
}

TEST_F(CoreGuiSinkTest, TheBusyCursorGoesOnTheOwnersFormAndAGoneOwnerIsLeftAlone) {
    Poker::cc::CNotificationPumpBase modelPump(model.get());
    CFormOwner owner;
    Poker::cc::CNotificationSink sink(model.get(), &modelPump, true);
    sink.attachNotifications(&owner);
    app.setBusyCursor(&owner, true);
    EXPECT_EQ(Qt::BusyCursor, owner.qWidget()->cursor().shape());
    app.setBusyCursor(&owner, false);
    EXPECT_EQ(Qt::ArrowCursor, owner.qWidget()->cursor().shape());
    sink.detachNotifications();
    app.setBusyCursor(&owner, true);
    EXPECT_EQ(Qt::ArrowCursor, owner.qWidget()->cursor().shape());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// A main lobby as far as the alerts need one.
struct CLobbyForm : CShownForm, Poker::gui::IPokerDialog {
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/main-lobby"); }
};

TEST(CoreGuiAlerts, AlertsOnTheMainLobbyAreItsOwnBoxesAndAnswerTheirCallbacks) {
    apptest::app();
    CFactoryScope factory;
    const QByteArray unattended = qgetenv("TARVOLINE_AUTO_ANSWER");
    qunsetenv("TARVOLINE_AUTO_ANSWER");
    Poker::cc::CAppManager app(nullptr);
    CLobbyForm lobby;
    app.setMainLobby(&lobby);
    EXPECT_EQ(&lobby, app.mainLobby());
    const struct {
        bool question;
        CMessageBoxForm::EControl press;
        bool expected;
    } cases[] = {// A box that asks nothing reports false as it closes.
                 {false, CMessageBoxForm::ctOk, false},
                 {true, CMessageBoxForm::ctYes, true},
                 {true, CMessageBoxForm::ctNo, false}};
    for (const auto& c : cases) {
        int answers = 0;
        bool answer = !c.expected;
        auto done = [&](bool yes) {
            ++answers;
            answer = yes;
        };
        if (c.question)
            app.showYesNoQuestionDialog(CStringUtf8("Rebuy?"), CStringUtf8("Table"), done, CStringUtf8("Rebuy"),
                                        CStringUtf8("Leave"), true);
        else
            app.showWarningAlertMessage(CStringUtf8("Low balance"), CStringUtf8("Cashier"), done, true);
        ASSERT_TRUE(lobby.hasMessageBoxes());
        CMessageBoxForm* box = apptest::visibleForm<CMessageBoxForm>();
        ASSERT_NE(nullptr, box);
        if (c.question)
            EXPECT_EQ(CStringUtf8("Rebuy"), box->button(CMessageBoxForm::ctYes)->getText());
        box->button(c.press)->click();
        ASSERT_TRUE(apptest::waitFor([&] { return answers == 1; }, 3000));
        EXPECT_EQ(c.expected, answer);
    }
    // A lobby whose window is gone is no longer the main lobby.
    lobby.destroy();
    EXPECT_EQ(nullptr, app.mainLobby());
    qputenv("TARVOLINE_AUTO_ANSWER", unattended);
}

// The helper with and without creators.
class CoreGuiHelperTest : public ::testing::Test {
protected:
    void SetUp() override { apptest::app(); }
    void TearDown() override { Poker::main::formCreators() = Poker::main::CFormCreators(); }

    Poker::main::CAppManagerHelper helper;
};

TEST_F(CoreGuiHelperTest, WithoutCreatorsEveryWindowIsNullOrNothingAndTheTwoFactorDialogIsMissing) {
    Poker::CTableInfo table;
    EXPECT_EQ(nullptr, helper.createTableDialog(nullptr, nullptr, table, 0, nullptr));
    EXPECT_EQ(nullptr, helper.showTournamentLobby(nullptr, nullptr, 7, false, nullptr));
    EXPECT_TRUE(helper.getTournamentLobbyDialogs(0, nullptr).empty());
    EXPECT_TRUE(helper.isTfaCodeDialogMissing(nullptr, nullptr));
    EXPECT_FALSE(helper.isMoneyTypeRestricted(nullptr, 'R'));
    helper.showCashier();
    Poker::main::closeCashier();
    helper.showNewAccountDialog(nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, false);
    helper.showRegistrationCompletion(nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}

TEST_F(CoreGuiHelperTest, RummyGameTypesGetTheRummyWindowWithTheEntryAndOthersThePokerWindow) {
    std::vector<std::string> made;
    Poker::main::CFormCreators& creators = Poker::main::formCreators();
    creators.pokerTable = [&](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPump*,
                              const Poker::CTableInfo& t, std::uint32_t entry, Poker::gui::CPokerDialogsHolder*) {
        made.push_back("poker:" + std::to_string(t.GT) + ":" + std::to_string(entry));
        return static_cast<Poker::gui::IPokerDialog*>(nullptr);
    };
    creators.rummyTable = [&](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPump*,
                              const Poker::CTableInfo& t, std::uint32_t entry, Poker::gui::CPokerDialogsHolder*) {
        made.push_back("rummy:" + std::to_string(t.GT) + ":" + std::to_string(entry));
        return static_cast<Poker::gui::IPokerDialog*>(nullptr);
    };
    for (std::int32_t gameType : {65, 86, 87, 72, 79}) {
        Poker::CTableInfo table;
        table.GT = gameType;
        helper.createTableDialog(nullptr, nullptr, table, 3, nullptr);
    }
    EXPECT_EQ(made, (std::vector<std::string>{"rummy:65:3", "rummy:86:3", "rummy:87:3", "poker:72:3", "poker:79:3"}));
}

TEST_F(CoreGuiHelperTest, TournamentRegistrationIsConfirmedAtOnceAndAnEmptyCallbackIsAnError) {
    Poker::CTournamentInfoEx tournament;
    int answer = 0;
    helper.confirmTournamentRegistration(nullptr, nullptr, tournament, 0, [&](int r, bool) { answer = r; });
    EXPECT_EQ(5, answer);
    EXPECT_THROW(helper.confirmTournamentRegistration(nullptr, nullptr, tournament, 0, Poker::cc::LoginCallback()),
                 std::bad_function_call);
}

TEST_F(CoreGuiHelperTest, AChangedPasswordIsSentOnlyWhenTheDialogIsAccepted) {
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
    int asked = 0;
    int answer = 0;
    Poker::main::formCreators().changePassword = [&](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPump*,
                                                     Poker::gui::IPokerDialog*, const CStringUtf8& login,
                                                     CStringUtf8& oldPassword, CStringUtf8& newPassword) {
        ++asked;
        EXPECT_EQ(CStringUtf8("player"), login);
        oldPassword = "old";
        newPassword = "new";
        return answer;
    };
    helper.showChangePasswordDialog(model.get(), nullptr, nullptr, CStringUtf8("player"));
    EXPECT_FALSE(model->hasPendingRequests());
    answer = 1;
    helper.showChangePasswordDialog(model.get(), nullptr, nullptr, CStringUtf8("player"));
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(model->hasPendingRequests());
}

TEST_F(CoreGuiHelperTest, TheRestorePasswordPageCarriesTheNickAndModeOnlyWhenGiven) {
    apptest::CQuietCore core;
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    Poker::cc::g_appManager = &core;
    std::vector<std::string> pages;
    Poker::main::formCreators().restorePassword = [&](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPump*,
                                                      Poker::gui::IPokerDialog*, const CStringUtf8& url) {
        pages.push_back(url.c_str());
    };
    const CStringUtf8 variant = Poker::CStringsBundle::instance().getVariant();
    Poker::CStringsBundle::instance().setVariant(CStringUtf8("de"));
    apptest::CProductSwitches switches;
    switches.set("bonusCode", QString("AFF42"));
    helper.showRestorePasswordDialog(core.dataModel(), nullptr, nullptr, CStringUtf8("bob&x=1"), true);
    helper.showRestorePasswordDialog(core.dataModel(), nullptr, nullptr, CStringUtf8(), false);
    Poker::CStringsBundle::instance().setVariant(variant);
    Poker::cc::g_appManager = nullptr;
    ASSERT_EQ(2u, pages.size());
    EXPECT_NE(std::string::npos, pages[0].find("lang=de")) << pages[0];
    EXPECT_NE(std::string::npos, pages[0].find("widget-forgot-password%5Bnick%5D=bob%26x%3D1")) << pages[0];
    EXPECT_NE(std::string::npos, pages[0].find("widget-forgot-password%5Bmode%5D=1")) << pages[0];
    EXPECT_EQ(std::string::npos, pages[1].find("widget-forgot-password")) << pages[1];
    for (const std::string& page : pages)
        EXPECT_NE(std::string::npos, page.find("aff=AFF42")) << "the product's bonus code: " << page;
}

TEST(CoreGuiSkinsTest, TheSkinsReachTheCoresFoldersSettingsAndIdiom) {
    apptest::app();
    const int idiom = Poker::cc::uiIdiom();
    const struct {
        int idiom;
        Poker::gui::ELayoutIdiom layout;
    } idioms[] = {{1, Poker::gui::ELayoutIdiom::desktop},
                  {2, Poker::gui::ELayoutIdiom::tablet},
                  {3, Poker::gui::ELayoutIdiom::phone}};
    for (const auto& c : idioms) {
        Poker::cc::setUiIdiom(c.idiom);
        Poker::cc::CAppManager::installSkinEnvironment();
        EXPECT_EQ(c.layout, Poker::gui::skinEnvironment().idiom);
    }
    Poker::cc::setUiIdiom(idiom);
    Poker::cc::CAppManager::installSkinEnvironment();
    EXPECT_EQ(Poker::cc::getContentFolder(), Poker::gui::contentFolder());
    Poker::gui::CSkinEnvironment& env = Poker::gui::skinEnvironment();
    env.writeSetting(CStringUtf8("SelectedClientSkin"), CStringUtf8("skins/client/base"));
    EXPECT_EQ(CStringUtf8("skins/client/base"),
              Poker::cc::CSettings().getString(CStringUtf8("SelectedClientSkin"), CStringUtf8()));
    EXPECT_EQ(CStringUtf8("skins/client/base"), env.readSetting(CStringUtf8("SelectedClientSkin"), CStringUtf8("x")));
    env.removeSetting(CStringUtf8("SelectedClientSkin"));
    EXPECT_EQ(CStringUtf8("x"), env.readSetting(CStringUtf8("SelectedClientSkin"), CStringUtf8("x")));
    // Without an application manager there is no avatar folder.
    EXPECT_EQ(CStringUtf8(), env.avatarCacheFolder());
    // View stacks read their texts from the skins from now on.
    EXPECT_NE(nullptr, Poker::scl::viewStackTextLookup());
    Poker::scl::setViewStackTextLookup(nullptr);
    Poker::gui::resetSkinEnvironment();
}

}  // namespace coreguitest

// fontconfig keeps its caches for the life of the process once a toolkit form
// has drawn text, and Qt's offscreen platform never frees its screen; neither
// is a leak of the client.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libqoffscreen.so\nleak:QWindowSystemInterface::handleScreenAdded\n";
}
