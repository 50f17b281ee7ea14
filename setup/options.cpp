/*
 * Turns the command line into UnattendedOptions. SplitCommandLine cuts it into arguments;
 * ParseCommandLine looks for /S and, only if it is there, checks the others strictly: an unknown
 * or malformed option stops the parse with a reason and the usage text. Option names and
 * installation types ignore case, while directories and group names keep theirs.
 */
#include "options.h"

#include <cctype>

#include "text.h"

const char kUsageText[] =
    "Usage: setup.exe /S [/D=dir] [/TYPE=typical|minimum|custom] [/MODULES=n,n,...] "
    "[/GROUP=name]";

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> args;
  std::string current;
  bool inQuotes = false, inArg = false;
  for (char c : commandLine) {
    // Quotes are dropped and may start in mid-argument: /D="C:\My Dir" becomes the one argument
    // /D=C:\My Dir. Setting inArg makes an empty pair of quotes count as an argument.
    if (c == '"') {
      inQuotes = !inQuotes;
      inArg = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (inArg) args.push_back(current);
      current.clear();
      inArg = false;
    } else {
      current += c;
      inArg = true;
    }
  }
  if (inArg) args.push_back(current);
  return args;
}

namespace {

// name must be given in capitals, as only the argument's side is converted.
bool TakeValue(const std::string& arg, const char* name, std::string& value) {
  std::string upper = ToUpper(arg.substr(0, std::char_traits<char>::length(name)));
  if (upper != name) return false;
  value = arg.substr(upper.size());
  return true;
}

bool ParseModuleList(const std::string& text, std::vector<int>& modules) {
  size_t pos = 0;
  for (;;) {
    size_t comma = text.find(',', pos);
    std::string item = Trim(text.substr(pos, comma == std::string::npos ? std::string::npos
                                                                        : comma - pos));
    // Two characters at most keep stoi within range; an empty item, as after the comma in "1,",
    // fails the list.
    if (item.empty() || item.size() > 2) return false;
    for (char c : item)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    int n = std::stoi(item);
    if (n < 1 || n > 10) return false;
    modules.push_back(n);
    if (comma == std::string::npos) return true;
    pos = comma + 1;
  }
}

}  // namespace

bool ParseCommandLine(const std::string& commandLine, UnattendedOptions& options,
                      std::string& error) {
  options = UnattendedOptions();
  std::vector<std::string> args = SplitCommandLine(commandLine);
  // Searched first, as /S may stand behind the other options.
  for (const std::string& a : args)
    if (ToUpper(a) == "/S") options.unattended = true;
  if (!options.unattended) return true;

  auto fail = [&](const std::string& why) {
    error = why + "\n" + kUsageText;
    return false;
  };
  for (const std::string& a : args) {
    std::string value;
    if (ToUpper(a) == "/S") continue;
    if (TakeValue(a, "/D=", value)) {
      if (value.empty()) return fail("The destination of /D= is empty.");
      options.hasDir = true;
      options.dir = value;
    } else if (TakeValue(a, "/TYPE=", value)) {
      std::string t = ToUpper(value);
      if (t == "TYPICAL") options.installType = kInstallTypical;
      else if (t == "MINIMUM") options.installType = kInstallMinimum;
      else if (t == "CUSTOM") options.installType = kInstallCustom;
      else return fail("Unknown installation type: " + value);
    } else if (TakeValue(a, "/MODULES=", value)) {
      options.hasModules = true;
      // A repeated /MODULES replaces the earlier list.
      options.modules.clear();
      if (!ParseModuleList(value, options.modules))
        return fail("The module list must be numbers from 1 to 10 separated by commas: " + value);
    } else if (TakeValue(a, "/GROUP=", value)) {
      if (value.empty()) return fail("The folder name of /GROUP= is empty.");
      options.hasGroup = true;
      options.group = value;
    } else {
      return fail("Unknown option: " + a);
    }
  }
  // Checked after the loop because /TYPE may follow /MODULES. Without /TYPE the type is typical,
  // so the list is refused.
  if (options.hasModules && options.installType != kInstallCustom)
    return fail("/MODULES is only allowed with /TYPE=custom.");
  return true;
}
