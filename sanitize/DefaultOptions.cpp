// AddressSanitizer's run-time defaults for the programs of a sanitized build. ASAN_OPTIONS
// still overrides each of them.
//
// intercept_tls_get_addr=0: when a library's thread-local block comes from malloc and starts
// 16 bytes into a page, this toolchain's runtime takes the two words before it for a header
// that older C libraries wrote there, and records whatever they hold as the block's bounds.
// The leak check at exit then scans that made-up range and crashes in its tracer. libjpeg's
// block, taken on the first photo a thread encodes or decodes, lands there now and then.
// Without the interception nothing goes unseen: the leak check counts what the dynamic loader
// allocates (these blocks included) as in use, and the blocks hold no pointers of ours.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
