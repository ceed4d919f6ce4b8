# OBJ meshes and their blend-shape JSON; no resource files.
oto_add_fuzzer(mesh_obj_fuzz
  support/NoResourceFiles.cpp
  "${OTO_FUZZ_ROOT}/engine/assets/Mesh.cpp"
  "${OTO_FUZZ_ROOT}/engine/assets/ProceduralMeshObj.cpp"
  "${OTO_FUZZ_ROOT}/engine/math/Math3D.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
