// The named address lists of the server's configuration, as the core reads
// its update sources from them.

#include <gtest/gtest.h>

#include <string>

#include "ConfigTestUtil.h"
#include "common/config/MiniConfig.h"

namespace listoption_test {

using Poker::CMiniConfig;
using configtest::Doc;
using tvl::base::CStringUtf8;

void loadListOptions(CMiniConfig& c, const std::string& endpoints) {
    Doc doc("<config><custom-options/><rate-table/>" + endpoints + "</config>");
    c.configure(doc.root, 1);
}

TEST(ListOption, ItemsAreTheGroupsAddressesWithTheirTestPaths) {
    CMiniConfig c;
    loadListOptions(c, R"(<reserved-endpoints>
        <endpoints type="update"><endpoint value="https://any.example/"/></endpoints>
        <endpoints type="update" platform="macosx">
          <endpoint value="https://u1.example/%option-path%" ping="/alive"/>
          <endpoint value=""/>
          <endpoint value="u2.example"/>
        </endpoints>
      </reserved-endpoints>)");
    const CMiniConfig::ListOption list = c.getListOption(CStringUtf8("update"));
    EXPECT_EQ(list.name, CStringUtf8("update"));
    // The platform's group wins; an address without value is no item.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].endpoint, CStringUtf8("https://u1.example/%option-path%"));
    EXPECT_EQ(list.items[0].path, CStringUtf8("/alive"));
    EXPECT_EQ(list.items[1].endpoint, CStringUtf8("u2.example"));
    EXPECT_TRUE(list.items[1].path.empty());
}

TEST(ListOption, AMissingOrBrokenListHasNoNameAndNoItems) {
    const struct {
        const char* what;
        const char* endpoints;
    } cases[] = {
        {"no endpoints at all", ""},
        {"another group only", R"(<reserved-endpoints><endpoints type="web"><endpoint value="https://w"/>
                                  </endpoints></reserved-endpoints>)"},
        {"another platform's group", R"(<reserved-endpoints><endpoints type="update" platform="windows">
                                        <endpoint value="https://w"/></endpoints></reserved-endpoints>)"},
        {"a group without addresses", R"(<reserved-endpoints><endpoints type="update"><endpoint value=""/>
                                         </endpoints></reserved-endpoints>)"},
        {"a broken group elsewhere", R"(<reserved-endpoints><endpoints type="update"><endpoint value="https://u"/>
                                        </endpoints><endpoints><endpoint value="https://x"/></endpoints>
                                        </reserved-endpoints>)"},
    };
    for (const auto& k : cases) {
        CMiniConfig c;
        loadListOptions(c, k.endpoints);
        const CMiniConfig::ListOption list = c.getListOption(CStringUtf8("update"));
        EXPECT_TRUE(list.name.empty()) << k.what;
        EXPECT_TRUE(list.items.empty()) << k.what;
    }
}

}  // namespace listoption_test
