/*
 * Keeps numbered flags as integer rows of the preferences store; reading and writing share Key, so
 * stem "a" with number 3 is "a_3" for both.
 */
#include "game/core/StoredFlag.h"

#include "engine/platform/PrefsStore.h"

namespace spanfall {

std::string StoredFlag::Key(const std::string& stem, int number) {
    return stem + "_" + std::to_string(number);
}

bool StoredFlag::IsSet(const std::string& stem, int number) {
    return PrefsStore::GetInt(Key(stem, number), 0) == 1;
}

void StoredFlag::Set(const std::string& stem, int number) {
    PrefsStore::SetInt(Key(stem, number), 1);
}

} // namespace spanfall
