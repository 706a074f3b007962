#pragma once
// The visual platform: controls, graphics, standard controls, forms and window services.
#include "platform/rtl/WinHandle.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Design.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/ShellApi.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Windows.h"
