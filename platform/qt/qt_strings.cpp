#include "platform/qt/qt_strings.h"
