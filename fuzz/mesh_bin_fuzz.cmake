# The binary mesh files with their blend shapes and collider trees; no resource files.
oto_add_fuzzer(mesh_bin_fuzz
  "${OTO_FUZZ_ROOT}/engine/assets/MeshBinary.cpp"
  "${OTO_FUZZ_ROOT}/engine/assets/Mesh.cpp"
  "${OTO_FUZZ_ROOT}/engine/physics/TriangleBVH.cpp"
  "${OTO_FUZZ_ROOT}/engine/math/Math3D.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
