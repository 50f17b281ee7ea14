/*
 * Maps error numbers to short texts; some numbers share one, and a number without a case, 0
 * included, gives "Unknown/Generic Error".
 */
#include "error_reason.h"

std::string ErrorReasonText(int number) {
  switch (number) {
    case 1:
    case 13: return "Access Denied";
    case 2:
    case 23: return "File Not Found";
    case 5:
    case 22: return "Hardware IO";
    case 9: return "Invalid File";
    case 24: return "Too Many Open Files";
    case 28: return "Disk Full";
    case 32:  // the system's own number for it
    case 36: return "Sharing Violation";
    default: return "Unknown/Generic Error";
  }
}
