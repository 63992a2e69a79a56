#pragma once

#include <string_view>

namespace game {

// The player's custom consent as the services SDK keeps it.
enum class ConsentType { UA = 0, NPA = 1, PA = 2, NE = 3, UNKNOWN = 4 };

// Which consent form the SDK's remote settings ask for.
enum class ConsentFormType { NONE = 0, ANY = 1, NO_PURCHASE = 2 };

// Member names, as debug lines print them.
std::string_view ToString(ConsentType consent);
std::string_view ToString(ConsentFormType form);

}  // namespace game
