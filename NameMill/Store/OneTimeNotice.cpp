/*
 * A notice is pending until its key holds true; none counts like false.
 */
#include "NameMill/OneTimeNotice.h"

namespace NameMill {

bool OneTimeNotice::isPending() const {
    return defaults_->boolValue(key_) != true;
}

void OneTimeNotice::markSeen() {
    defaults_->setBool(key_, true);
}

}  // namespace NameMill
