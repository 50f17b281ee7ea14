// The printing strings, loaded from the program's resources; %s replaced by arg.
#pragma once
#include <string>

std::string PrintText(unsigned id, const std::string& arg = std::string());
