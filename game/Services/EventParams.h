#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Parameters of an analytics or attribution event: a JSON object whose members keep the order
// they were added in (values are integers or strings), or null for an event without parameters.
using EventParams = nlohmann::ordered_json;

}  // namespace game
