/*
 * Passes the user id to the Firebase log and keeps nothing.
 */
#include "outside/firebase/DevCrashReporting.h"

#include "outside/firebase/FirebaseTag.h"

namespace outside {

void DevCrashReporting::SetUserId(std::string id) { LogFirebase("crash reporting: set user id " + id); }

}  // namespace outside
