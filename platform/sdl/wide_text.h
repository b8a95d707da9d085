// The shared wide-to-UTF-8 conversions under the names the SDL backend's files use.
#pragma once

#include "platform/common/wide_text.h"

namespace sdl_backend {

using wide_text::Utf8FromWide;
using wide_text::WideFromUtf8;

}  // namespace sdl_backend
