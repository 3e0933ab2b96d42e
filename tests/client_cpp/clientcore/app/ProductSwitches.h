#pragma once

// Product configuration switches set for one test and put back when the
// object goes, so that a test's switches never reach the next test.

#include <QtCore/QVariant>

#include <string>
#include <utility>
#include <vector>

#include "common/config/PokerConfiguration.h"

namespace apptest {

class CProductSwitches {
public:
    CProductSwitches() = default;
    CProductSwitches(const CProductSwitches&) = delete;
    CProductSwitches& operator=(const CProductSwitches&) = delete;

    CProductSwitches& set(const char* name, const QVariant& value) {
        auto& config = *Poker::common::CPokerConfiguration::instance();
        m_saved.emplace_back(name, config.property(name));
        config.setProperty(name, value);
        return *this;
    }
    ~CProductSwitches() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            Poker::common::CPokerConfiguration::instance()->setProperty(it->first.c_str(), it->second);
    }

private:
    std::vector<std::pair<std::string, QVariant>> m_saved;
};

}  // namespace apptest
