// Reads every file named with the engine's reads (four save regions of 64 KiB behind a save
// region, into one buffer whose reads land on a page boundary) and does nothing else: the
// bound no search of those files can beat.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const size_t save = 64 * 1024, buffer = 5 * save;
  char* bytes = static_cast<char*>(std::aligned_alloc(4096, buffer + 4096));
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    int fd = open(argv[i], O_RDONLY);
    if (fd < 0) {
      std::perror(argv[i]);
      status = 2;
      continue;
    }
    ssize_t got;
    while ((got = read(fd, bytes + save, buffer - save)) > 0) {
    }
    if (got < 0) status = 2;
    close(fd);
  }
  std::free(bytes);
  return status;
}
