#pragma once

// The client data model that the shared helpers read: the application
// manager's, or, where no application manager runs (tools, tests), the one
// installed here.

namespace Poker {
namespace cdm {
class CClientDataModel;
}
namespace utils {

cdm::CClientDataModel* appDataModel();
// Used while no application manager exists; null removes it.
void setAppDataModel(cdm::CClientDataModel* model);

}  // namespace utils
}  // namespace Poker
