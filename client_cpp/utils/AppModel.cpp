#include "utils/AppModel.h"

#include "clientcore/app/CoreAppManager.h"

namespace Poker {
namespace utils {

namespace {
cdm::CClientDataModel* g_installedModel = nullptr;
}

cdm::CClientDataModel* appDataModel() {
    if (cc::g_appManager != nullptr && cc::g_appManager->dataModel() != nullptr) return cc::g_appManager->dataModel();
    return g_installedModel;
}

void setAppDataModel(cdm::CClientDataModel* model) { g_installedModel = model; }

}  // namespace utils
}  // namespace Poker
