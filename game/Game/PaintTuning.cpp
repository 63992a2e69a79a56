/*
 * Sends switch reads to a replaceable reader, or to RemoteConfigHelper while none is set.
 */
#include "game/Game/PaintTuning.h"

#include "game/Support/RemoteConfigHelper.h"

#include <string>
#include <utility>

namespace game {

namespace {
PaintTuning::BoolReader& Reader() {
    // Built on the first call, so it is ready even for a caller running during static
    // initialisation.
    static PaintTuning::BoolReader reader;
    return reader;
}
}  // namespace

void PaintTuning::SetReader(BoolReader reader) {
    Reader() = std::move(reader);
}

bool PaintTuning::GetBool(std::string_view key, bool fallback) {
    const BoolReader& reader = Reader();
    return reader ? reader(key, fallback) : RemoteConfigHelper::GetBool(std::string(key), fallback);
}

}  // namespace game
