/*
 * Calls the mover once and turns whatever it throws into a text; no value means success.
 */
#include "MoveAttempt.h"

#include <exception>
#include <system_error>

namespace NameMill::Renamer {

std::optional<std::string> attemptMove(const Mover& mover, const std::string& from, const std::string& to, int folder) {
    try {
        mover(from, to, folder);
        return std::nullopt;
    } catch (const std::system_error& error) {
        // Leaves out the context that what() may add.
        return error.code().message();
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

}  // namespace NameMill::Renamer
