/* Touches MIB mebibytes of fresh memory once, page by page, in 2 MiB pages where the kernel gives
 * them on request as tamsel-cli's heap does: what first use of that much memory costs a process,
 * whatever it computes in it. The yardstick of memory that a virtual machine's host must back
 * again after taking it back.
 * Usage: touch_memory MIB */
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: touch_memory MIB\n", stderr);
        return 2;
    }
    const size_t size = strtoul(argv[1], NULL, 10) << 20;
    char* memory = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        perror("mmap");
        return 1;
    }
    madvise(memory, size, MADV_HUGEPAGE);
    for (size_t at = 0; at < size; at += 4096) memory[at] = 1;
    return 0;
}
