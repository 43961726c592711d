// QProcess starts its child with a clone that shares the parent's memory. GCC 12's thread sanitizer takes that for a
// fork, and from then on sees no locks in the parent. This definition hides the sanitizer's own.

using Entry = int(void*);

extern "C" int __clone(Entry* entry, void* stack, int flags, void* argument, ...);

extern "C" int clone(Entry* entry, void* stack, int flags, void* argument, int* parent_id, void* storage,
                     int* child_id) {
  return __clone(entry, stack, flags, argument, parent_id, storage, child_id);
}
