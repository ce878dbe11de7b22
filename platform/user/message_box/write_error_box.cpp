/*
 * Turns a failed profile write into a Retry/Cancel box and reports whether the user chose Retry;
 * Cancel and a box that cannot be made both answer false.
 */
#include "user/message_box/write_error_box.h"

#include <string>

#include "win31/dialogs.h"
#include "win31/user.h"

namespace glimra {

bool WriteErrorMessageBox::retry(const ProfileWriteFailure& failure) {
    std::string text = "Cannot write to " + failure.file.string() + ".\n\n" + failure.reason + ".";
    int answer = MessageBox(GetActiveWindow(), text.c_str(), "Write Error",
                            MB_RETRYCANCEL | MB_ICONSTOP | MB_TASKMODAL);
    return answer == IDRETRY;
}

}  // namespace glimra
