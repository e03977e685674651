// The inert advert hook.
#include "platform/ChartboostMan.h"

#include "engine/core/ComponentRegistry.h"

// Ignores the location and only raises a counter, which InterstitialsAsked reads and ResetStatics
// sets back to zero.
void ChartboostMan::ShowInterstitial(const std::string& location) {
    (void)location;
    ++ms_interstitialsAsked;
}

void ChartboostMan::DescribeFields(engine::FieldTable<ChartboostMan>& f) {
    ENGINE_FIELD(f, chartboostPrefab);
}

ENGINE_REGISTER_COMPONENT(ChartboostMan)
