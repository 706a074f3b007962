#pragma once
// The platform layer's non-visual runtime.
#include "platform/rtl/Checked.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/List.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"
