/*
 * Splits the raw command line and sorts the arguments into one of two forms: a normal run with one
 * path, or the finishing step with two. Options are recognised first and everything else is
 * gathered as paths, so options may stand before or after them. The number of paths is checked at
 * the end, when it is known which form applies.
 */
#include "uninst_cmdline.h"

#include <cstdlib>

#include "uninst_paths.h"

std::vector<std::string> SplitArguments(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      if (line[i] == '"')
        quoted = !quoted;
      else
        arg += line[i];
      ++i;
    }
    args.push_back(arg);
  }
  return args;
}

std::vector<std::string> ArgumentsOf(const std::string& commandLine) {
  std::vector<std::string> args = SplitArguments(commandLine);
  if (!args.empty()) args.erase(args.begin());
  return args;
}

bool ParseUninstallArgs(const std::vector<std::string>& args, UninstallCommand& cmd,
                        std::string& error) {
  cmd = UninstallCommand();
  std::vector<std::string> paths;
  for (const std::string& a : args) {
    if (EqualNoCase(a, "/S")) {
      cmd.silent = true;
    } else if (a.size() > 8 && EqualNoCase(a.substr(0, 8), "/FINISH=")) {
      char* end = nullptr;
      cmd.waitHandle = std::strtoul(a.c_str() + 8, &end, 10);
      // The whole rest must be a decimal number: /FINISH=12x stops at the x and is refused.
      if (!end || *end != '\0') {
        error = "ERROR : Bad argument " + a;
        return false;
      }
      cmd.finish = true;
    } else if (!a.empty() && a[0] == '/') {
      error = "ERROR : Unknown option " + a;
      return false;
    } else {
      paths.push_back(a);
    }
  }
  if (cmd.finish) {
    if (paths.size() != 2) {
      error = "ERROR : Bad arguments for the finishing step";
      return false;
    }
    cmd.finishFile = paths[0];
    cmd.finishDir = paths[1];
    return true;
  }
  if (paths.size() != 1) {
    error = "ERROR : Usage: Uninstall.exe [/S] \"path of the uninstall information file\"";
    return false;
  }
  cmd.infoPath = paths[0];
  return true;
}
