/*
 * Provides the program's entry point, which creates and runs MVEApplication.
 */
#include "app/application.h"

START_JUCE_APPLICATION(MVEApplication)
