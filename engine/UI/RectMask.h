#pragma once

#include "engine/Core/Component.h"

namespace ds {

// Clips the widgets below it to its rectangle (scroll view viewports).
class RectMask : public Component {};

}  // namespace ds
