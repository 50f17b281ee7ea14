// Short reason texts for the system error numbers the bar reports.
#pragma once
#include <string>

std::string ErrorReasonText(int number);
