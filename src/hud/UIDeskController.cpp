// Titling the desk view.
#include "hud/UIDeskController.h"

#include "ai/NamesManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "hud/UIInventoryView.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"

// Builds the title by going from the inventory view on the same object to its inventory, that
// inventory's container and the container's owner ID, which NamesManager turns into a name. A
// break anywhere in that chain, or an empty name, ends in the plain title. The title is composed
// from its key on each call, so nothing of the previous language or owner remains.
ENGINE_REGISTER_COMPONENT(UIDeskController)
ENGINE_REGISTER_MESSAGE(UIDeskController, "OnLocalize", &UIDeskController::OnLocalize)

void UIDeskController::DescribeFields(engine::FieldTable<UIDeskController>& f) {
    ENGINE_FIELD(f, m_label);
    ENGINE_FIELD(f, labelTextKey);
    ENGINE_FIELD(f, defaultLabelTextKey);
}

void UIDeskController::OnLocalize() {
    engine::UILabel* label = m_label.Get();
    const NamesManager* names = NamesManager::GetInstance();
    if (!label || !names) return;
    const auto* view = GetComponent<UIInventoryView>();
    ItemInventory* inventory = view ? view->GetItemInventory() : nullptr;
    const ItemContainer* container = inventory ? inventory->GetItemContainer() : nullptr;
    if (container) {
        const std::string name = names->GetNameByID(container->GetOwnerID()).value_or("");
        if (!name.empty()) {
            std::string text = Localization::Get(labelTextKey);
            // Only the first %name% is replaced, 6 being the token's length; a translation without
            // it is shown as it stands.
            if (const size_t at = text.find("%name%"); at != std::string::npos) text.replace(at, 6, name);
            label->SetText(text);
            return;
        }
    }
    label->SetText(Localization::Get(defaultLabelTextKey));
}
