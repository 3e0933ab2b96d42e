// Program entry of the Tarvoline client.
#include "clientcore/app/MessageBoxForm.h"
#include "clientcore/app/Placeholders.h"
#include "forms/disconnectpanel.h"
#include "forms/table/TableDialog.h"
#include "gui/guimessagebox.h"
#include "gui/guiscenegraph.h"
#include "gui/ui/dialogs/ipokerdialog.h"

int main(int argc, char** argv)
{
    // The toolkit's message boxes are the skinned message box dialog: the
    // core's box factory hands every box to this creator.
    Poker::cc::messageBoxCreator() =
        [](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPump*, int kind, const tvl::base::CStringUtf8& text,
           const tvl::base::CStringUtf8& caption, bool isQuestion, const tvl::base::CStringUtf8& checkBoxText,
           bool checked, const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText) {
            return Poker::gui::createMessageBoxForm(kind, text, caption, isQuestion, checkBoxText, checked, yesText,
                                                    noText);
        };
    // A lost lobby connection is shown over the top-level dialogs.
    Poker::gui::IPokerDialog::disconnectPanelFactory() = &Poker::forms::IDisconnectPanel::createPanel;
    // The poker table windows the application manager opens.
    Poker::forms::registerPokerTableCreator();
    // Without graphics hardware Qt Quick draws with its software scene graph:
    // chosen as the application is made, before any window.
    Poker::gui::chooseSceneGraphOnApplicationStart();
    return Poker::main::mainWrapped(argc, argv);
}
