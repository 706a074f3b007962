#pragma once
// NibUtil: text helpers (and the path, registry, module and process services).
#include "lomaunit/system/TextHelpers.h"
