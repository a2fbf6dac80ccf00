#pragma once
// The photo reader, loaded the first time a photo is read (see vision/module.h):
// lib/cromabanda/libcromabanda-vision.so beside the program's own folder.
#include "vision/module.h"

#include <string>

// The reader's entry points, or nothing with the Spanish sentence why in `error`.
// Loading it also sets the memory policy below.
const vision::ReaderModule* PhotoReader(std::string& error);

// Reading a photo makes and drops dozens of images of a few megabytes. glibc
// hands every freed block over 128 KiB back to the kernel, and the next image
// is faulted in again page by page: on the build machine (a virtual machine,
// where a page fault is dear) the slowest photos took half as long again and
// decoding a large file four times as long. From the first photo on, blocks
// up to 16 MiB come from the heap, and up to 32 MiB of freed heap is kept for
// the next; resident memory while reading photos is up to 2 MiB higher.
void KeepPhotoMemoryForReuse();
