<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialFences" tilewidth="16" tileheight="16" tilecount="32" columns="8">
 <properties>
  <property name="Type" value="Fence"/>
 </properties>
 <image source="TutorialFences.png" width="128" height="64"/>
 <tile id="0" type="Fence_0">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="1" type="Fence_1">
  <properties>
   <property name="FakeV" type="int" value="17"/>
   <property name="ReplaceTileID" type="int" value="19"/>
  </properties>
 </tile>
 <tile id="2" type="Fence_2">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="3" type="Fence_3">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="4" type="Fence_4">
  <properties>
   <property name="FakeV" type="int" value="17"/>
   <property name="ReplaceTileID" type="int" value="19"/>
  </properties>
 </tile>
 <tile id="5" type="Fence_5">
  <properties>
   <property name="FakeV" type="int" value="17"/>
   <property name="ReplaceTileID" type="int" value="19"/>
  </properties>
 </tile>
 <tile id="6" type="Fence_6">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="7" type="Fence_7">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="8" type="Fence_8">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="9" type="Fence_9">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="10" type="Fence_10">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="11" type="Fence_11">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="12" type="Fence_12">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="13" type="Fence_13">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="14" type="Fence_14">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="15" type="Fence_15">
  <properties>
   <property name="FakeH" type="int" value="16"/>
   <property name="ReplaceTileID" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="16" type="FakeFenceH"/>
 <tile id="17" type="FakeFenceV"/>
 <tile id="18" type="FenceGapH"/>
 <tile id="19" type="FenceGapV"/>
</tileset>
