// Keeps the module's object library non-empty before the module has sources of its own.
namespace
{
[[maybe_unused]] const int kModuleCorePlaceholder = 0;
}
