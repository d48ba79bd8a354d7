// A library without the application's entry point.
extern "C" __attribute__((visibility("default"))) int movra_something_else()
{
    return 0;
}
