// Bytes of which only the first few can be read: the memory after them is
// protected, so a read beyond them stops the test with a fault. A decoder
// handed such bytes shows that it looks no further, however many it is
// handed.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace matice::vt {

class GuardedBytes {
 public:
  // The view is `length` bytes long; only its first readable.size() bytes,
  // `readable`, may be read.
  GuardedBytes(std::string_view readable, std::size_t length) {
    const std::size_t page = PageSize();
    const std::size_t open = (readable.size() + page - 1) / page * page;
    size_ = open + (length - readable.size() + page - 1) / page * page;
    base_ = static_cast<char*>(Map(size_));
    Protect(base_ + open, size_ - open);
    data_ = base_ + open - readable.size();
    std::memcpy(data_, readable.data(), readable.size());
    length_ = length;
  }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  ~GuardedBytes() { Unmap(base_, size_); }

  std::string_view view() const { return {data_, length_}; }

 private:
#ifdef _WIN32
  static std::size_t PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
  }
  static void* Map(std::size_t size) {
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  }
  static void Protect(char* at, std::size_t size) {
    DWORD before;
    VirtualProtect(at, size, PAGE_NOACCESS, &before);
  }
  static void Unmap(char* at, std::size_t) {
    VirtualFree(at, 0, MEM_RELEASE);
  }
#else
  static std::size_t PageSize() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  }
  static void* Map(std::size_t size) {
    return mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }
  static void Protect(char* at, std::size_t size) {
    mprotect(at, size, PROT_NONE);
  }
  static void Unmap(char* at, std::size_t size) {
    munmap(at, size);
  }
#endif

  char* base_ = nullptr;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t length_ = 0;
};

}  // namespace matice::vt
