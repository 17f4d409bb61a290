// The appearance setting and the replacement of the look and feel in the running application.
#include "app/settings.h"
#include "look/colour_ids.h"
#include "tests/gui/app_fixture.h"

TEST(Appearance, StoredValuesOutsideTheRangeReadAsLight)
{
    EXPECT_EQ(MVEAppearanceFromStored(0), MVEAppearanceAutomatic);
    EXPECT_EQ(MVEAppearanceFromStored(1), MVEAppearanceLight);
    EXPECT_EQ(MVEAppearanceFromStored(2), MVEAppearanceDark);
    for (int stored : { 3, 4, -1, 1000 })
        EXPECT_EQ(MVEAppearanceFromStored(stored), MVEAppearanceLight) << stored;
}
