//# allFunctionsCalledOnLoad
// (the build puts this first in layer_solitaire.js: see src/app/CMakeLists.txt)
