#pragma once

// Sets up the C heap of a process that computes previews of long lists or renames them, before
// anything else allocates. Each preview builds and drops several hundred thousand small objects and
// a few large vectors; on virtual machines, where one page fault can cost more than the work done
// in the page, faulting that memory in afresh each time would dominate. Call once, first thing in
// main().
void prepareHeapForLongLists();
