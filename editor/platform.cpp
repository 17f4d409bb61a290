/*
 * Picks the colour-scheme mode for an appearance setting, consulting the system only when neither
 * light nor dark is chosen.
 */
#include "editor/platform.h"

MVEColourSchemeMode MVEColourSchemeModeFromAppearance(MVEAppearance appearance)
{
    switch (appearance) {
    case MVEAppearanceLight:
        return MVEColourSchemeModeLight;
    case MVEAppearanceDark:
        return MVEColourSchemeModeDark;
    default:
        return MVESupportsSystemColourSchemeMode() ? MVESystemColourSchemeMode() : MVEColourSchemeModeLight;
    }
}
