#pragma once
// Form files: a component tree written and read as text (FormWriter.h, FormReader.h).
#include <string_view>

#include "platform/Export.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Stream.h"

namespace vcl {

// Writes ARoot, the components it owns and their properties at AStream's position.
LOMA_PLATFORM_API void WriteComponentText(TStream* AStream, TComponent* ARoot);
LOMA_PLATFORM_API AnsiString ComponentToText(TComponent* ARoot);
LOMA_PLATFORM_API void WriteComponentFile(const AnsiString& AFileName, TComponent* ARoot);

// Reads a form into ARoot, or into a new component of the form's class owned by AOwner, and returns
// the root (see TReader::ReadRootComponent for the errors).
LOMA_PLATFORM_API TComponent* ReadComponentText(TStream* AStream, TComponent* ARoot = nullptr,
                                                TComponent* AOwner = nullptr);
LOMA_PLATFORM_API TComponent* TextToComponent(std::string_view AText, TComponent* ARoot = nullptr,
                                              TComponent* AOwner = nullptr);
LOMA_PLATFORM_API TComponent* ReadComponentFile(const AnsiString& AFileName, TComponent* ARoot = nullptr,
                                                TComponent* AOwner = nullptr);

}  // namespace vcl
