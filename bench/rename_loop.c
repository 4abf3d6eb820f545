/* The least any never-replacing renaming must do, as a whole process: for every path listed in
 * FILE (one per line), one existence test of the target and one renameat2(RENAME_NOREPLACE) to
 * PREFIX + its name in the same folder, and then the same back, so that every run leaves the files
 * as it found them. The yardstick of the whole-process renaming benchmarks.
 * Usage: rename_loop FILE PREFIX */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static int move(const char* from, const char* to) {
    struct stat info;
    if (fstatat(AT_FDCWD, to, &info, AT_SYMLINK_NOFOLLOW) == 0 ||
        renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0) {
        perror(from);
        return 1;
    }
    return 0;
}

/* The path with PREFIX before its last component. */
static char* prefixed(const char* path, const char* prefix) {
    const char* slash = strrchr(path, '/');
    const size_t folder = slash ? (size_t)(slash - path) + 1 : 0;
    char* result = malloc(strlen(path) + strlen(prefix) + 1);
    if (!result) abort();
    memcpy(result, path, folder);
    strcpy(result + folder, prefix);
    strcat(result, path + folder);
    return result;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: rename_loop FILE PREFIX\n", stderr);
        return 2;
    }
    FILE* list = fopen(argv[1], "r");
    if (!list) {
        perror(argv[1]);
        return 2;
    }
    char** paths = NULL;
    char** targets = NULL;
    size_t count = 0, capacity = 0;
    char* line = NULL;
    size_t size = 0;
    ssize_t length;
    while ((length = getline(&line, &size, list)) > 0) {
        if (line[length - 1] == '\n') line[--length] = '\0';
        if (length == 0) continue;
        if (count == capacity) {
            capacity = capacity ? capacity * 2 : 1024;
            paths = realloc(paths, capacity * sizeof *paths);
            targets = realloc(targets, capacity * sizeof *targets);
            if (!paths || !targets) abort();
        }
        paths[count] = strdup(line);
        targets[count] = prefixed(line, argv[2]);
        ++count;
    }
    fclose(list);
    for (size_t i = 0; i < count; ++i)
        if (move(paths[i], targets[i])) return 1;
    for (size_t i = 0; i < count; ++i)
        if (move(targets[i], paths[i])) return 1;
    return 0;
}
