// The update sources the core keeps for the loader of the next start
// ("InfoData"), written when the lobby is ready: from the option "UpdateURL",
// else from the update list, else from the reserved endpoints.

#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <string>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "clientcore/app/LocalData.h"

namespace coreupdateendpointstest {

using tvl::base::CStringUtf8;

struct CEndpointsCore : apptest::CQuietCore {
    CEndpointsCore() { useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false)); }
    void ready(const std::string& options, const std::string& endpoints) {
        configtest::builtInTexts();
        configtest::Doc doc("<config><custom-options>" + options + "</custom-options><rate-table/>" + endpoints +
                            "</config>");
        dataModel()->miniConfig().configure(doc.root, 1);
        onNotification(apptest::note(Poker::cdm::ntReady).get());
    }
};

const char* const kGroups = R"(
    <endpoint value="https://e2.example"/><endpoint value="https://e1.example"/>
    <endpoints type="files" platform="macosx">
      <endpoint value="https://f1.example/" ping="/alive"/><endpoint value="https://f2.example"/>
    </endpoints>
    <endpoints type="update">
      <endpoint value="https://u1.example/%option-path%" ping="/check"/><endpoint value="u2.example"/>
    </endpoints>)";

TEST(UpdateEndpointsAtReadyTest, TakesTheFirstSourceThatHasAddresses) {
    apptest::app();
    apptest::CProductSwitches switches;
    switches.set("useContextBanners", false);
    const struct {
        const char* what;
        std::string options;
        std::string endpoints;
        const char* infoData;  // null: the key is removed
    } cases[] = {
        {"UpdateURL over an endpoint group", R"(<option name="UpdateURL" value="/dl" endpoint="files"/>)",
         std::string("<reserved-endpoints>") + kGroups + "</reserved-endpoints>",
         "https://f1.example/dl\nhttps://f1.example/alive|https://f2.example/dl\nhttps://f2.example/|"},
        {"UpdateURL as a full address", R"(<option name="UpdateURL" value="https://full.example/x"/>)",
         std::string("<reserved-endpoints>") + kGroups + "</reserved-endpoints>", "https://full.example/x\n|"},
        {"the update list, each base then its test address", "",
         std::string("<reserved-endpoints>") + kGroups + "</reserved-endpoints>",
         "https://u1.example/\nhttps://u1.example/check|https://u2.example/\nhttps://u2.example/|"},
        {"an UpdateURL whose group is missing falls to the update list",
         R"(<option name="UpdateURL" value="/dl" endpoint="nothing"/>)",
         std::string("<reserved-endpoints>") + kGroups + "</reserved-endpoints>",
         "https://u1.example/\nhttps://u1.example/check|https://u2.example/\nhttps://u2.example/|"},
        {"the reserved endpoints, sorted", "",
         R"(<reserved-endpoints><endpoint value="https://e2.example"/><endpoint value="https://e1.example"/>
            </reserved-endpoints>)",
         "https://e1.example|https://e2.example|"},
        {"nothing at all", "", "<reserved-endpoints/>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Poker::cc::CSettings().setProtected("InfoData", "stale|");
        CEndpointsCore core;
        core.ready(c.options, c.endpoints);
        if (c.infoData == nullptr) {
            EXPECT_FALSE(QSettings().contains("InfoData"));
        } else {
            EXPECT_EQ(Poker::cc::CSettings().getProtected("InfoData"), CStringUtf8(c.infoData));
            // Kept enciphered: no address in the clear in the settings file.
            EXPECT_FALSE(QSettings().value("InfoData").toString().contains("example"));
        }
    }
}

}  // namespace coreupdateendpointstest
